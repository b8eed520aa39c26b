#include "host/core/pdb_archive.h"

#include "host/core/fio_file_system.h"
#include "host/core/fio_path.h"
#include "host/core/pdb_file.h"

bool PDB_ARCHIVE_BASE::open(std::string const& path) {
    m_path = path;
    m_is_open = FIO_FILE_SYSTEM::status(FIO_PATH(path).directory() + ".") == FIO_FILE_SYSTEM::DIRECTORY;
    return m_is_open;
}

std::string PDB_ARCHIVE_BASE::segment_path(std::string_view segment_name, std::string_view extension) const {
    return std::string(m_path).append(segment_name).append(extension);
}

PDB_SEGMENT_WRITER::PDB_SEGMENT_WRITER(PDB_ARCHIVE_BASE const& archive, PDB_SEGMENT_INFO segment_info,
                                       std::string_view name, std::string_view extension)
    : PDB_SEGMENT(false, segment_info, archive.segment_path(name, extension)) {
    if (!archive.is_open())
        fail("the archive is not open; its folder may be missing");
}

void PDB_SEGMENT_WRITER::commit(int level, CLW_COMPRESSION_TYPE compression) {
    PDB_FILE file{.m_segment_info = m_segment_info};
    for (PDB_CLASS_INFO const* info : m_classes)
        file.m_classes.push_back({info->m_name, info->m_layout_hash});
    m_payload.resize(m_payload.size() - bytes_left());
    std::vector<std::string> payload = std::exchange(m_full_pieces, {});
    payload.push_back(std::exchange(m_payload, {}));
    m_cursor = m_end = nullptr;

    try {
        PDB_FILE::BYTES const bytes = file.encode(level, compression, payload);
        if (auto const error = FIO_FILE_SYSTEM::replace_file(m_path, bytes.pieces()))
            throw PDB_FILE::ERROR(error.message());
    } catch (PDB_FILE::ERROR const& error) {
        throw PDB_DATABASE_EXCEPTION("Cannot write " + m_path + ": " + error.what());
    }
}

PDB_SEGMENT_READER::PDB_SEGMENT_READER(PDB_ARCHIVE_BASE const& archive, PDB_SEGMENT_INFO segment_info,
                                       std::string_view name, std::string_view extension)
    : PDB_SEGMENT(true, segment_info, archive.segment_path(name, extension)),
      m_archive_is_open(archive.is_open()) {}

bool PDB_SEGMENT_READER::load() {
    if (!m_archive_is_open || !FIO_FILE_SYSTEM::exists(m_path))
        return false;
    auto bytes = FIO_FILE_SYSTEM::read_file(m_path);
    if (!bytes)
        fail("the file is unreadable");

    PDB_FILE file;
    try {
        file = PDB_FILE::decode(std::move(*bytes));
    } catch (PDB_FILE::ERROR const& error) {
        fail(error.what());
    }

    if (file.m_segment_info != m_segment_info)
        fail("it is another kind of segment");
    for (auto const& [name, layout_hash] : file.m_classes) {
        PDB_CLASS_INFO const* const info = PDB_CLASS_INFO::find(name);
        if (!info)
            fail("unknown class " + name);
        if (info->m_layout_hash != layout_hash)
            fail("class " + name + " was stored with another layout");
        list_class(*info);
    }

    m_payload = std::move(file.m_payload);
    m_cursor = m_payload.data();
    m_end = m_cursor + m_payload.size();
    return true;
}

void PDB_SEGMENT_READER::expect_end() const {
    if (bytes_left() != 0)
        fail("data follow the last object");
}
