// Writes a graph of the archive tests from a process of its own.
//
//     archive_writer ARCHIVE none|lzma2 LEVEL [small|tree] [FILE_SIZE_LIMIT [ignore]]
//
// The graph goes to the segment "" of the archive. A file size limit makes the write fail half way: by
// default the system then kills the writer, and with "ignore" the write reports its failure. Exit status: 0
// when written, 4 when the write threw, 2 for bad usage.

#include "h/pdb_root_sys.h"
#include "tests/host/core/archive_graph.h"

#include <csignal>
#include <cstdio>
#include <string>
#include <sys/resource.h>

int main(int argc, char* argv[]) {
    if (argc < 4 || argc > 7) {
        std::fputs("usage: archive_writer ARCHIVE none|lzma2 LEVEL [small|tree] [FILE_SIZE_LIMIT [ignore]]\n",
                   stderr);
        return 2;
    }
    std::string const compression = argv[2];
    int const level = std::stoi(argv[3]);
    bool const tree = argc > 4 && std::string(argv[4]) == "tree";
    if (argc > 5) {
        rlim_t const limit = std::stoul(argv[5]);
        rlimit const file_size{limit, limit};
        rlimit const no_core_file{0, 0};
        if (setrlimit(RLIMIT_FSIZE, &file_size) != 0 || setrlimit(RLIMIT_CORE, &no_core_file) != 0)
            return 2;
        if (argc > 6)
            std::signal(SIGXFSZ, SIG_IGN);
    }

    auto const graph = tree ? archive_graph::make_tree(20000) : archive_graph::make_small_graph();
    PDB_ARCHIVE archive(argv[1]);
    try {
        if (compression == "lzma2")
            pdb_write_lzma2(graph.get(), archive, "", level);
        else
            pdb_write_(graph.get(), archive, "", level);
    } catch (PDB_DATABASE_EXCEPTION const& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 4;
    }
    return 0;
}
