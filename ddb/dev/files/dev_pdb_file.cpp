#include "ddb/dev/files/dev_pdb_file.h"

#include "ddb/dev/files/dev_path.h"

std::string dev_pdb_archive_path(FIO_PATH const& path, char const* extension_message) {
    DEV_CHECK_MSG(DEV_PATH::is_pdb_file(path), extension_message);
    FIO_PATH without_extension = path;
    without_extension.set_extension("");
    return without_extension.fullpath();
}

void dev_pdb_log_time(char const* timing_format, std::time_t start, FIO_PATH const& path) {
    FIO_PATH without_extension = path;
    without_extension.set_extension("");
    std::string const full_path = without_extension.fullpath();
    dev_msg_debug(timing_format, std::difftime(std::time(nullptr), start), full_path.c_str());
}

CLW_COMPRESSION_TYPE dev_pdb_compression_of(DEV_PDB_LEVEL_RULE rule, int level) {
    switch (rule) {
    case DEV_PDB_LEVEL_RULE::LZMA2:
        DEV_CHECK_MSG(level != 0, "compression_level != 0");
        return CLW_COMPRESSION_LZMA2;
    case DEV_PDB_LEVEL_RULE::LZMA2_OR_NONE_AT_ZERO:
        return level == 0 ? CLW_COMPRESSION_NONE : CLW_COMPRESSION_LZMA2;
    case DEV_PDB_LEVEL_RULE::NONE: return CLW_COMPRESSION_NONE;
    case DEV_PDB_LEVEL_RULE::NONE_REFUSING_ZERO:
        DEV_CHECK_MSG(level != 0, "compression_level != 0");
        return CLW_COMPRESSION_NONE;
    }
    DEV_FATAL("Unknown compression rule");
}
