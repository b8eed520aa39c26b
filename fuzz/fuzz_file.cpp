// Reads one file of a named format through the libraries' own entry points, as a fuzzer's target:
//
//     fuzz_file FORMAT FILE
//
// A file that loads ends the program with 0. A file that is refused in a way the readers state ends it
// with 1 and the reason on standard error (a false result or one of the stated exceptions), or with the
// fatal-error status of the host after its message. Anything else, a signal or a sanitizer report above
// all, is a fault of the reader. Each format is one row of the table below.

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
#include "host/die/zord_die_info.h"
#include "sample/devices/fdi_sample_die.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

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
bool read_pads(FIO_PATH const& path) {
    auto* const basic_info = new DEV_BASIC_INFO_BODY;
    basic_info->read_hdr_file(FIO_PATH(gen_get_device_db_fullpath() + "/corvane/cv10/ddb_cv10.hdr"));
    auto* const device_body = new DEV_DEVICE_BODY;
    device_body->m_basic_info = new DEV_BASIC_INFO(basic_info);
    DEV_DEVICE device(device_body);
    DEV_PAD_INFO_BODY body(0);
    body.set_device(&device);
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

bool read_delays(FIO_PATH const& path) {
    DMGR_UTILITY::set_speed_grade("C6");
    DMGR_UTILITY::set_loaded_timing_model_enum(0, DEV_TIMING_MODEL_SLOW);
    DMGR_UTILITY::set_loaded_timing_model_enum(1, DEV_TIMING_MODEL_FAST);
    DMGR_UTILITY::set_current_device(fdi_build_sample_device(FUZZ_DELAY_DIE).release());
    ZORD_DIE_INFO* const die = DMGR_UTILITY::get_current_device()->get_die_info()->cast_to_zor_die_info();
    ZORD_FITTER_DELAY_INFO* const handle = zord_fdi_drl_mem_new();
    die->set_fitter_delay_info(handle);
    zord_fdi_drl_set_die_info(handle, die);
    FIO_PATH file = path;
    bool const loaded = zord_fdi_drl_load_data_from_ascii(handle, die, file);
    zord_fdi_drl_destory_data(handle);
    die->set_fitter_delay_info(nullptr);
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

struct FORMAT {
    char const* m_name;
    bool (*m_read)(FIO_PATH const& path);
};

constexpr FORMAT s_formats[] = {
    {"hdr", read_hdr},
    {"catalogue", read_catalogue},
    {"part-info", read_part_info},
    {"pad", read_pads},
    {"package", read_package},
    {"cell-registry", read_cell_registry},
    {"cell-library", read_cell_library},
    {"rsi", read_switches},
    {"dxf", read_drawing},
    {"delays", read_delays},
    {"text", read_text},
    {"archive", read_archive},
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
        return format->m_read(FIO_PATH(argv[2])) ? 0 : refused("the reader answered false");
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
