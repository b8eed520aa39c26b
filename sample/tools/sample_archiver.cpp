// Makes a ".ddb" archive of the sample installation from its text file, with the device library's own
// reader and writer:
//
//     sample_archiver KIND TEXT ARCHIVE
//
// Relative paths, include paths among them, are taken from the working directory, which the build sets to
// the installation root. Each kind of data file is one row of the table below.

#include "ddb/dev/files/dev_hdr_parser.h"
#include "ddb/dev/model/dev_basic_info_body.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

bool archive_basic_info(char const* text, char const* archive) {
    auto const body = std::make_unique<DEV_BASIC_INFO_BODY>();
    DEV_HDR_PARSER(body.get()).read(text);
    return body->write_hdr_to_pdb(archive, 9);
}

struct KIND {
    char const* m_name;
    bool (*m_archive)(char const* text, char const* archive);
};

constexpr KIND s_kinds[] = {
    {"hdr", archive_basic_info},
};

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s KIND TEXT ARCHIVE\n", argv[0]);
        return 2;
    }
    for (KIND const& kind : s_kinds) {
        if (std::strcmp(kind.m_name, argv[1]) != 0)
            continue;
        if (kind.m_archive(argv[2], argv[3]))
            return 0;
        std::fprintf(stderr, "%s: could not write %s\n", argv[0], argv[3]);
        return 1;
    }
    std::fprintf(stderr, "%s: no such kind of data file: %s\n", argv[0], argv[1]);
    return 2;
}
