// Reads one file of a named format through the libraries' own entry points, as a fuzzer's target:
//
//     fuzz_file FORMAT FILE
//
// A file that loads ends the program with 0. A file that is refused in a way the readers state ends it
// with 1 and the reason on standard error (a false result or one of the stated exceptions), or with the
// fatal-error status of the host after its message. Anything else, a signal or a sanitizer report above
// all, is a fault of the reader. Each format is one row of the table below.
//
// Built for the fuzzer, the program does what every input of a format shares once (the host's start, the
// device that the input is read for), then starts the fuzzer's fork server, so that each input costs only
// its own reading. A reader that keeps all it reads in objects of its own then reads input after input in
// one process; the others read one input a process. Run by hand, the program reads its one file in just
// the same way, so each finding reproduces in a fresh process.

#include "ddb/dev/catalogue/dev_family_info_mgr_body.h"
#include "ddb/dev/catalogue/dev_part_info.h"
#include "ddb/dev/cells/dev_hc_info.h"
#include "ddb/dev/drawings/dev_gly_acad_file.h"
#include "ddb/dev/files/dev_archive.h"
#include "ddb/dev/model/dev_basic_info.h"
#include "ddb/dev/model/dev_basic_info_body.h"
#include "ddb/dev/model/dev_device.h"
#include "ddb/dev/pads/dev_pad_info.h"
#include "ddb/dev/pads/dev_pkg_info.h"
#include "ddb/dev/switches/dev_routing_switch_info.h"
#include "ddb/zord/model/zord_fitter_delay_info.h"
#include "host/core/fio_path.h"
#include "host/core/gen_installation.h"
#include "host/core/msg.h"
#include "host/core/pdb_class_info.h"
#include "host/core/pdb_file.h"
#include "host/design/dmgr_utility.h"
#include "host/die/zord_die_builder.h"
#include "host/die/zord_die_info.h"
#include "sample/devices/fdi_sample_die.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

bool read_hdr(FIO_PATH const& path) {
    DEV_BASIC_INFO_BODY().read_hdr_file(path);
    return true;
}

bool read_catalogue(FIO_PATH const& path) {
    return DEV_FAMILY_INFO_MGR_BODY::get_instance()->read_family_data(path);
}

bool read_part_info(FIO_PATH const& path) {
    DEV_PART_INFO_BODY().read_ascii_file(path);
    return true;
}

/// A pad block asks the device how its family names its pads, so pads are read for a device that has only
/// the basic info of the seed's device, CV10, from the installation.
DEV_DEVICE* s_pad_device = nullptr;

void make_pad_device() {
    auto* const basic_info = new DEV_BASIC_INFO_BODY;
    basic_info->read_hdr_file(FIO_PATH(gen_get_device_db_fullpath() + "/corvane/cv10/ddb_cv10.hdr"));
    auto* const device_body = new DEV_DEVICE_BODY;
    device_body->m_basic_info = new DEV_BASIC_INFO(basic_info);
    s_pad_device = new DEV_DEVICE(device_body);
}

bool read_pads(FIO_PATH const& path) {
    DEV_PAD_INFO_BODY body(0);
    body.set_device(s_pad_device);
    body.read_pad_file(path);
    return true;
}

bool read_package(FIO_PATH const& path) {
    DEV_PKG_INFO_BODY().read_pkg_file(path);
    return true;
}

bool read_cell_registry(FIO_PATH const& path) {
    DEV_HC_INFO_BODY().read_hc_info_file(path);
    return true;
}

/// A library is read into the libraries that a registry names: the sample installation's registry of the
/// family whose library the seed is.
bool read_cell_library(FIO_PATH const& path) {
    DEV_HC_INFO_BODY body;
    body.read_hc_info_file(FIO_PATH(gen_get_device_db_fullpath() + "/tamarack/tamarack.hci"));
    body.read_library_file(path);
    return true;
}

bool read_switches(FIO_PATH const& path) {
    DEV_ROUTING_SWITCH_INFO_BODY().read_rsi_file(path);
    return true;
}

bool read_drawing(FIO_PATH const& path) {
    DEV_GLY_ACAD_FILE file;
    return file.work(path.fullpath());
}

/// The ASCII delay information of a family-50 sample die, read as the sample flow reads it: on the current
/// device, with its slow and fast timing models. The die is the smallest that the recipe allows, so that an
/// input costs little more than its own reading.
constexpr FDI_SAMPLE_RECIPE FUZZ_DELAY_DIE{DEV_FAMILY_GALDERMOOR, 12, 11, 1};

void make_delay_device() {
    DMGR_UTILITY::set_speed_grade("C6");
    DMGR_UTILITY::set_loaded_timing_model_enum(0, DEV_TIMING_MODEL_SLOW);
    DMGR_UTILITY::set_loaded_timing_model_enum(1, DEV_TIMING_MODEL_FAST);
    DMGR_UTILITY::set_current_device(fdi_build_sample_device(FUZZ_DELAY_DIE).release());
}

/// Each input gets delay information of its own, which leaves the die as it found it.
bool read_delays(FIO_PATH const& path) {
    ZORD_DIE_INFO* const die = DMGR_UTILITY::get_current_device()->get_die_info()->cast_to_zor_die_info();
    ZORD_FITTER_DELAY_INFO* const handle = zord_fdi_drl_mem_new();
    ZORD_DIE_BUILDER::set_fitter_delay_info(die, handle);
    zord_fdi_drl_set_die_info(handle, die);
    FIO_PATH file = path;
    bool const loaded = zord_fdi_drl_load_data_from_ascii(handle, die, file);
    zord_fdi_drl_destory_data(handle);
    ZORD_DIE_BUILDER::set_fitter_delay_info(die, nullptr);
    zord_fdi_drl_mem_delete(handle);
    return loaded;
}

/// Plain or compressed text, line by line to its end.
bool read_text(FIO_PATH const& path) {
    DEV_ARCHIVE archive(0);
    if (!archive.open(path, DEV_ARCHIVE::READ))
        return false;
    std::string line;
    while (archive.good() && archive.getline(&line, '\n', false)) {
    }
    archive.close(true);
    return true;
}

/// A ".ddb" archive of a device's basic info.
bool read_archive(FIO_PATH const& path) {
    std::unique_ptr<DEV_BASIC_INFO_BODY> const body(DEV_BASIC_INFO_BODY::load_hdr_from_pdb(path));
    return body != nullptr;
}

void nothing_to_prepare() {}

/// How a reader keeps what it reads: in objects of its own, which go with each input, or in the process
/// (the catalogue reads into the one family manager), where each input needs a process of its own.
enum class KEEPS { OWN_OBJECTS, PROCESS_STATE };

/// The objects of a basic-info archive, behind the compression and the checksum that a fuzzer's changes to
/// the stored bytes would hardly ever get through: the input is the plain payload, which goes into an
/// archive with the classes of the installation's KB-120 archive, in a file of the process's own in the
/// temporary folder, to be read as above.
PDB_FILE s_payload_frame;

std::string contents_of(std::string const& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw ERR_MSG_EXCEPTION("cannot read " + path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

/// The archive is also read once as it lies, for what its reader builds on first use (see m_first_read).
void take_payload_frame() {
    std::string const archive = gen_get_veltrix_path() + "devices/korbanel/ddb_kb120_hdr.ddb";
    s_payload_frame = PDB_FILE::decode(contents_of(archive));
    if (!read_archive(FIO_PATH(archive)))
        throw ERR_MSG_EXCEPTION("the installation's KB-120 archive does not load");
}

bool read_archive_payload(FIO_PATH const& path) {
    PDB_FILE file = s_payload_frame;
    file.m_payload = contents_of(path.fullpath());
    std::filesystem::path const archive =
        std::filesystem::temp_directory_path() / ("fuzz_file_" + std::to_string(getpid()) + ".ddb");
    std::ofstream(archive, std::ios::binary | std::ios::trunc) << file.encode(0, CLW_COMPRESSION_LZMA2);
    struct REMOVER {
        std::filesystem::path const& m_path;
        ~REMOVER() { std::filesystem::remove(m_path); }
    } const remover{archive};
    return read_archive(FIO_PATH(archive.string()));
}

struct FORMAT {
    char const* m_name;
    bool (*m_read)(FIO_PATH const& path);
    void (*m_prepare)();
    /// A good file of the format in the installation, read once before the inputs: what a reader builds on
    /// its first use (the family catalogue, its compiled line patterns, the settings it asks for) then
    /// costs no input anything, and every input finds it the same. None where that first use is the input.
    char const* m_first_read;
    KEEPS m_keeps;
};

constexpr FORMAT s_formats[] = {
    {"hdr", read_hdr, nothing_to_prepare, "devices/galdermoor/ddb_gm40.hdr", KEEPS::OWN_OBJECTS},
    {"catalogue", read_catalogue, nothing_to_prepare, nullptr, KEEPS::PROCESS_STATE},
    {"part-info", read_part_info, nothing_to_prepare, "devices/corvane/cv10/ddb_cv10q144c6.part_info",
     KEEPS::OWN_OBJECTS},
    {"pad", read_pads, make_pad_device, "devices/corvane/cv10/pad_banks/standards.pad", KEEPS::OWN_OBJECTS},
    {"package", read_package, nothing_to_prepare, "devices/corvane/cv10/ddb_cv10qfp144144.pkg",
     KEEPS::OWN_OBJECTS},
    {"cell-registry", read_cell_registry, nothing_to_prepare, "devices/tamarack/tamarack.hci",
     KEEPS::OWN_OBJECTS},
    {"cell-library", read_cell_library, nothing_to_prepare, "devices/tamarack/tamarack_cells.lib",
     KEEPS::OWN_OBJECTS},
    {"rsi", read_switches, nothing_to_prepare, "devices/tamarack/ddb_tm8.rsi", KEEPS::OWN_OBJECTS},
    {"dxf", read_drawing, nothing_to_prepare, "devices/tamarack/tm_io.dxf", KEEPS::OWN_OBJECTS},
    {"delays", read_delays, make_delay_device, nullptr, KEEPS::OWN_OBJECTS},
    {"text", read_text, nothing_to_prepare, "devices/corvane/cv10/ddb_cv10.hdr", KEEPS::OWN_OBJECTS},
    {"archive", read_archive, nothing_to_prepare, "devices/korbanel/ddb_kb120_hdr.ddb", KEEPS::OWN_OBJECTS},
    {"archive-payload", read_archive_payload, take_payload_frame, nullptr, KEEPS::OWN_OBJECTS},
};

int usage(char const* program) {
    std::fprintf(stderr, "usage: %s FORMAT FILE\nformats:", program);
    for (FORMAT const& format : s_formats)
        std::fprintf(stderr, " %s", format.m_name);
    std::fprintf(stderr, "\n");
    return 2;
}

int refused(char const* reason) {
    std::fprintf(stderr, "refused: %s\n", reason);
    return 1;
}

int read_one(FORMAT const& format, char const* file) {
    try {
        return format.m_read(FIO_PATH(file)) ? 0 : refused("the reader answered false");
    } catch (ERR_MSG_EXCEPTION const& error) {
        return refused(error.what());
    } catch (PDB_DATABASE_EXCEPTION const& error) {
        return refused(error.what());
    } catch (PDB_FILE::ERROR const& error) {
        return refused(error.what());
    } catch (DXF_FILE_ERROR const&) {
        return refused("the drawing ends early or holds an overlong line");
    }
}

#ifdef __AFL_HAVE_MANUAL_CONTROL
/// The inputs that one process reads before the fuzzer starts a fresh one, for readers that may read
/// several. A higher count gains little once the start is no longer the larger cost.
constexpr unsigned INPUTS_PER_PROCESS = 10000;
#endif

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3)
        return usage(argv[0]);
    FORMAT const* format = nullptr;
    for (FORMAT const& row : s_formats) {
        if (std::strcmp(row.m_name, argv[1]) == 0)
            format = &row;
    }
    if (format == nullptr)
        return usage(argv[0]);
    try {
        format->m_prepare();
    } catch (std::exception const& error) {
        std::fprintf(stderr, "cannot prepare the %s reader: %s\n", format->m_name, error.what());
        return 2;
    }
    if (format->m_first_read != nullptr &&
        read_one(*format, (gen_get_veltrix_path() + format->m_first_read).c_str()) != 0) {
        std::fprintf(stderr, "the installation's %s does not load\n", format->m_first_read);
        return 2;
    }
#ifdef __AFL_HAVE_MANUAL_CONTROL
    __AFL_INIT();
    if (format->m_keeps == KEEPS::OWN_OBJECTS) {
        int status = 0;
        while (__AFL_LOOP(INPUTS_PER_PROCESS))
            status = read_one(*format, argv[2]);
        return status;
    }
#endif
    return read_one(*format, argv[2]);
}
