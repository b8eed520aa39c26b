/*
 * Tests the archive from both ends: graphs go through the real writer and reader, while hand-made
 * payloads and files taken apart byte by byte pin down the stored format. A file is a head, a
 * class list, the plain size, the payload and a CRC-64 of everything before it. In the payload an
 * object is a number given at its first mention, followed there by its class and fields; later
 * mentions give the number alone, and 0 is null. Failures are expected as PDB_DATABASE_EXCEPTION,
 * mostly with the memory total back at its earlier value. The files lie in folders below the
 * working directory.
 */
#include "h/pdb_root_sys.h"
#include "host/core/fio_file_system.h"
#include "host/core/pdb_file.h"
#include "tests/host/core/archive_graph.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"
#include "tests/support/process.h"

#include <gmock/gmock.h>
#include <lzma.h>

#include <csignal>
#include <filesystem>
#include <functional>

using namespace archive_graph;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

/// What make_small_graph() looks like, worked out by hand.
constexpr char const* SMALL_GRAPH =
    "entry=2 missing=null; node 10 next=1 shape=0; node 20 next=0 shape=1; node 30 next=2 shape=0; "
    "node 40 next=null shape=null; circle sun r=1.5; polygon sail [0 0 4 0 0 3] owner=1";

/// A class with one collection, for payloads made by hand.
class BAG : public PDB_OBJECT<BAG> {
public:
    // Stored as a count of 4 bytes and then the numbers, 4 bytes each.
    MEM_VECTOR<int> m_numbers;

private:
    friend PDB_ACCESS;
    static void pdb_fields(PDB_FIELDS<BAG>& fields) {
        fields.seed(0x51a9e006);
        PDB_FIELD(m_numbers);
    }
};

/// A class for segments of any kind, and one for those of the compiler, with a device-file class above both.
class STAMP : public PDB_OBJECT<STAMP, PDB_ANY_SEG_BASE> {
public:
    int m_value = 0;

private:
    friend PDB_ACCESS;
    static void pdb_fields(PDB_FIELDS<STAMP>& fields) {
        fields.seed(0x51a9e007);
        PDB_FIELD(m_value);
    }
};

// The base ties the class to compiler segments: as a root it gives its file the extension .cdb,
// and inside a device file it is refused.
class JOB : public PDB_OBJECT<JOB, PDB_CDB_SEG_BASE> {
public:
    std::unique_ptr<STAMP> m_stamp;

private:
    friend PDB_ACCESS;
    static void pdb_fields(PDB_FIELDS<JOB>& fields) {
        fields.seed(0x51a9e008);
        PDB_FIELD(m_stamp);
    }
};

// A device-file class whose two fields test the rule of kinds: the stamp may go along, whereas a
// job may not. A null m_job does no harm, as no JOB is then stored.
class SHELF : public PDB_OBJECT<SHELF> {
public:
    std::unique_ptr<STAMP> m_stamp;
    std::unique_ptr<JOB> m_job;

private:
    friend PDB_ACCESS;
    static void pdb_fields(PDB_FIELDS<SHELF>& fields) {
        fields.seed(0x51a9e009);
        PDB_FIELD(m_stamp);
        PDB_FIELD(m_job);
    }
};

/// A class whose flags go one byte at a time, so that its payload fills each piece of the writer to the brim.
class FLAGS : public PDB_OBJECT<FLAGS> {
public:
    MEM_VECTOR<bool> m_flags;

private:
    friend PDB_ACCESS;
    static void pdb_fields(PDB_FIELDS<FLAGS>& fields) {
        fields.seed(0x51a9e00c);
        PDB_FIELD(m_flags);
    }
};

/// A class whose plain pointers own what they point to, as older classes' do.
class RACK : public PDB_OBJECT<RACK> {
public:
    RACK() = default;
    // A copied rack would delete the same stamps a second time, so copying is ruled out.
    RACK(RACK const&) = delete;
    RACK& operator=(RACK const&) = delete;
    ~RACK() {
        for (STAMP* stamp : m_stamps)
            delete stamp;
        delete m_spare;
    }

    MEM_VECTOR<STAMP*> m_stamps;
    STAMP* m_spare = nullptr;

private:
    friend PDB_ACCESS;
    static void pdb_fields(PDB_FIELDS<RACK>& fields) {
        fields.seed(0x51a9e00b);
        // An owner field claims the object it reads, so a second claim on the same object is
        // refused. A plain pointer under PDB_FIELD, such as NODE::m_next, is a mere reference and
        // may share its object.
        PDB_OWNER_FIELD(m_stamps);
        PDB_OWNER_FIELD(m_spare);
    }
};

// Registers this file's own classes before main() runs; archive_graph.cpp registers those of the
// graph.
[[maybe_unused]] bool const s_registered =
    (pdb_register_classes<BAG, STAMP, JOB, SHELF, RACK, FLAGS>(), true);

// Creates the folder, with its parents, and returns it with a slash, ready for a file name to be
// appended. Tests need this because opening or writing an archive creates no folder.
std::string folder(std::string const& name) {
    std::filesystem::create_directories(name);
    return name + "/";
}

/// The root of the segment, or null when the segment is missing. Failures throw.
template <class T = GRAPH>
std::unique_ptr<T> read_root(std::string const& archive_path, std::string_view key = "") {
    // The caller gets ownership of the object read. The check below ties success to a root that is
    // not null, so a segment with a stored null root, which also reads successfully, must be read
    // with pdb_read_ directly.
    PDB_ARCHIVE archive(archive_path);
    T* root = nullptr;
    bool const found = pdb_read_(root, archive, key);
    EXPECT_EQ(found, root != nullptr);
    return std::unique_ptr<T>(root);
}

// The level matters for LZMA2 alone; the plain writer ignores it. The result of the write is not
// looked at, since the failures tested here arrive as exceptions.
void write_graph(GRAPH const& graph, std::string const& archive_path, CLW_COMPRESSION_TYPE compression,
                 int level) {
    PDB_ARCHIVE archive(archive_path);
    if (compression == CLW_COMPRESSION_LZMA2)
        pdb_write_lzma2(&graph, archive, "", level);
    else
        pdb_write_(&graph, archive, "", level);
}

PROCESS_RESULT run_writer(std::vector<std::string> arguments) {
    // The program's path goes in front of the arguments, which are taken by value so that the
    // caller's list stays as it is.
    arguments.insert(arguments.begin(), build_path("tests/bin/archive_writer"));
    return run_process(arguments);
}

/// The parts of a segment file, taken apart by its documented layout: magic word, kind, compression, the
/// classes, the plain size, the payload, and a checksum of 8 bytes.
struct STORED_SEGMENT {
    // 0 stands for a plain payload and 1 for LZMA2, as the first test checks.
    int m_compression = -1;
    std::uint64_t m_plain_size = 0;
    std::string m_payload;
};

// Walks the head with a running offset and checks nothing, so the bytes must be a well-formed
// file. The payload is what lies between the plain size and the last 8 bytes, and stays compressed
// if it was stored so.
STORED_SEGMENT take_apart(std::string const& bytes) {
    std::size_t at = 8 + 1;
    // The argument serves only to name the type to read: take(std::uint16_t{}) reads two bytes and
    // moves on by two. The copy by memcpy is needed because the numbers are not aligned.
    auto const take = [&]<class T>(T) {
        T number;
        std::memcpy(&number, bytes.data() + at, sizeof number);
        at += sizeof number;
        return number;
    };
    STORED_SEGMENT segment;
    segment.m_compression = take(std::uint8_t{});
    for (int classes = take(std::uint16_t{}); classes > 0; --classes) {
        take(std::uint32_t{});
        // A class is a number of 4 bytes, a name length of 2 and the name. The right side is
        // evaluated first, so the length is added to an offset that already lies past the length
        // field.
        at += take(std::uint16_t{});
    }
    segment.m_plain_size = take(std::uint64_t{});
    segment.m_payload = bytes.substr(at, bytes.size() - at - 8);
    return segment;
}

/// liblzma's own stream decoder, fed in small pieces.
std::string xz_decode(std::string_view stream) {
    lzma_stream decoder = LZMA_STREAM_INIT;
    EXPECT_EQ(lzma_stream_decoder(&decoder, UINT64_MAX, 0), LZMA_OK);
    decoder.next_in = reinterpret_cast<std::uint8_t const*>(stream.data());
    decoder.avail_in = stream.size();
    std::string plain;
    lzma_ret result = LZMA_OK;
    // The whole input is handed over at once, hence LZMA_FINISH, while the output comes in pieces
    // of at most 512 bytes. The loop ends with the stream or with the first error, and the check
    // after it tells the two apart.
    while (result == LZMA_OK) {
        std::uint8_t piece[512];
        decoder.next_out = piece;
        decoder.avail_out = sizeof piece;
        result = lzma_code(&decoder, LZMA_FINISH);
        // The last piece is seldom full: avail_out is the part left unused, so 512 - avail_out
        // bytes are new.
        plain.append(reinterpret_cast<char const*>(piece), sizeof piece - decoder.avail_out);
    }
    lzma_end(&decoder);
    EXPECT_EQ(result, LZMA_STREAM_END);
    return plain;
}

// Appends the number in the machine's own byte order. Its width comes from the argument's type, so
// callers spell the type out: std::uint16_t{1} adds two bytes, a bare 1 would add four.
template <class T>
void put(std::string& bytes, T number) {
    bytes.append(reinterpret_cast<char const*>(&number), sizeof number);
}

// Frames a hand-made payload as a proper file with a fitting checksum, so that a refusal comes
// from the contents and not from the frame.
std::string segment_file(std::vector<PDB_FILE::CLASS> classes, std::string payload,
                         PDB_SEGMENT_INFO kind = PDB_SEGMENT_INFO::DEVICE) {
    PDB_FILE const file{
        .m_segment_info = kind, .m_classes = std::move(classes), .m_payload = std::move(payload)};
    return file.encode(0, CLW_COMPRESSION_NONE);
}

// The class as a current writer would list it. Payloads refer to the listed classes by position,
// counted from 1.
template <class T>
PDB_FILE::CLASS listed() {
    return {pdb_class_info_of<T>().m_name, pdb_class_info_of<T>().m_layout_hash};
}

} // namespace

TEST(Archive, AGraphWrittenByAnotherProcessComesBackWhole) {
    std::uint64_t const memory_before = MEM_MANAGER::current_total_memory();
    // Without compression the level has no meaning, so -1 and 9 must both work. With the ten LZMA2
    // levels this makes twelve runs of the writer.
    std::vector<std::pair<std::string, int>> compressions = {{"none", -1}, {"none", 9}};
    for (int level = 0; level <= 9; ++level)
        compressions.emplace_back("lzma2", level);

    for (auto const& [compression, level] : compressions) {
        SCOPED_TRACE(compression + " at level " + std::to_string(level));
        std::string const archive = folder("written") + compression + std::to_string(level);
        PROCESS_RESULT const writer = run_writer({archive, compression, std::to_string(level)});
        ASSERT_EQ(writer.m_status, 0) << writer.m_errors;

        // The graph dies at the end of each round, before the memory total is compared.
        auto const graph = read_root(archive);
        ASSERT_TRUE(graph);
        EXPECT_EQ(describe(*graph), SMALL_GRAPH);
        auto const& nodes = graph->m_nodes;
        EXPECT_EQ(graph->m_entry, nodes[2].get()) << "the entry is the owned node, not a copy";
        // Positions in the text would match for a shared circle, but the addresses say directly
        // that no second one was made.
        EXPECT_EQ(nodes[0]->m_shape, nodes[2]->m_shape) << "a shared object is one object";
        EXPECT_EQ(nodes[2]->m_next, nodes[2].get());
        EXPECT_NE(dynamic_cast<POLYGON*>(nodes[1]->m_shape), nullptr);
        EXPECT_EQ(take_apart(read_file(archive + ".ddb")).m_compression, compression == "lzma2" ? 1 : 0);
    }
    EXPECT_EQ(MEM_MANAGER::current_total_memory(), memory_before)
        << "reading booked memory that was not freed";
}

TEST(Archive, LiblzmaDecodesTheCompressedPayloadToThePlainOne) {
    std::pair<char const*, std::unique_ptr<GRAPH>> const graphs[] = {{"small graph", make_small_graph()},
                                                                     {"tree", make_tree(3000)}};
    for (auto const& [name, graph] : graphs) {
        write_graph(*graph, folder("plain") + "graph", CLW_COMPRESSION_NONE, 0);
        STORED_SEGMENT const plain = take_apart(read_file("plain/graph.ddb"));
        ASSERT_EQ(plain.m_plain_size, plain.m_payload.size());

        for (int level : {0, 1, 6, 9}) {
            SCOPED_TRACE(std::string(name) + " at level " + std::to_string(level));
            write_graph(*graph, folder("packed") + "graph", CLW_COMPRESSION_LZMA2, level);
            STORED_SEGMENT const packed = take_apart(read_file("packed/graph.ddb"));
            // The size in the head is that of the payload before compression, so it must equal the
            // length of the plain file's payload.
            EXPECT_EQ(packed.m_plain_size, plain.m_payload.size());
            // An independent decoder gives the plain bytes, so compression changes the packing of
            // the payload and nothing in it.
            EXPECT_EQ(xz_decode(packed.m_payload), plain.m_payload);
        }
    }
}

TEST(Archive, APayloadOfManyMegabytesIsStoredWholeAndInOrder) {
    // Twelve megabytes of numbers that each say where they stand, written plain and packed, and read back.
    constexpr int count = 3'000'000;
    BAG bag;
    // Each number tells its position: position 2 holds 17. The largest, 2999999 * 7 + 3 =
    // 20999996, still fits an int.
    for (int n = 0; n < count; ++n)
        bag.m_numbers.push_back(n * 7 + 3);
    std::string numbers;
    for (int const number : bag.m_numbers)
        put(numbers, number);

    for (auto const compression : {CLW_COMPRESSION_NONE, CLW_COMPRESSION_LZMA2}) {
        SCOPED_TRACE(compression == CLW_COMPRESSION_NONE ? "plain" : "packed");
        {
            PDB_ARCHIVE archive(folder("big"));
            if (compression == CLW_COMPRESSION_LZMA2)
                pdb_write_lzma2(&bag, archive, "", 1);
            else
                pdb_write_(&bag, archive, "", 0);
        }
        STORED_SEGMENT const stored = take_apart(read_file("big/.ddb"));
        std::string const payload =
            compression == CLW_COMPRESSION_LZMA2 ? xz_decode(stored.m_payload) : stored.m_payload;
        ASSERT_EQ(stored.m_plain_size, payload.size());
        // The payload is longer than the numbers by what goes before them: the root's reference,
        // its class and the count.
        ASSERT_GE(payload.size(), numbers.size());
        EXPECT_TRUE(payload.ends_with(numbers)) << "the numbers are the payload's tail, in their order";
        auto const read = read_root<BAG>("big/");
        ASSERT_TRUE(read);
        EXPECT_EQ(read->m_numbers, bag.m_numbers);
    }
}

// The writer fills its payload in pieces, the first of 4 KiB. Whatever the cut, the file holds the payload
// as one run of bytes, as worked out here from the layout, under a checksum of the whole file.
TEST(Archive, APayloadCutIntoPiecesIsStoredAsOneRunOfBytes) {
    // 10 bytes in all, so 4086 flags fill the first piece exactly and 4087 spill one byte into the
    // next. The last case, 20487 flags, goes on through several pieces.
    constexpr std::size_t head = 4 + 2 + 4; // the root's reference and class, the flags' count
    struct CASE {
        char const* name;
        std::size_t flags;
    };
    CASE const cases[] = {
        {"no flags", 0},
        {"exactly one piece", 4096 - head},
        {"one piece and one byte", 4096 - head + 1},
        {"several pieces and a part", 3 * 4096 + 8192 + 7},
    };
    for (auto const& [name, count] : cases) {
        FLAGS flags;
        std::string payload;
        // The payload is built by hand beside the object: reference 1 for the first object, class
        // 1 for the first in the list, the count, then one byte for each flag.
        put(payload, std::uint32_t{1});
        put(payload, std::uint16_t{1});
        put(payload, static_cast<std::uint32_t>(count));
        for (std::size_t n = 0; n < count; ++n) {
            // The pattern repeats every 21 flags and 4096 leaves a remainder of 1 by 21, so a
            // piece that is swapped or repeated does not match its neighbour's place.
            bool const flag = n % 3 == 0 || n % 7 == 0;
            flags.m_flags.push_back(flag);
            payload.push_back(flag ? '\1' : '\0');
        }
        for (auto const compression : {CLW_COMPRESSION_NONE, CLW_COMPRESSION_LZMA2}) {
            SCOPED_TRACE(std::string(name) + (compression == CLW_COMPRESSION_NONE ? ", plain" : ", packed"));
            {
                PDB_ARCHIVE archive(folder("cut"));
                if (compression == CLW_COMPRESSION_LZMA2)
                    pdb_write_lzma2(&flags, archive, "", 6);
                else
                    pdb_write_(&flags, archive, "", 0);
            }
            std::string const bytes = read_file("cut/.ddb");
            STORED_SEGMENT const stored = take_apart(bytes);
            EXPECT_EQ(stored.m_plain_size, payload.size());
            EXPECT_EQ(compression == CLW_COMPRESSION_LZMA2 ? xz_decode(stored.m_payload) : stored.m_payload,
                      payload);
            std::uint64_t checksum = 0;
            std::memcpy(&checksum, bytes.data() + bytes.size() - sizeof checksum, sizeof checksum);
            // The CRC-64 covers the file from its first byte up to the checksum itself, so the
            // head and class list are protected as well as the payload. For LZMA2 it covers the
            // compressed bytes.
            EXPECT_EQ(checksum, lzma_crc64(reinterpret_cast<std::uint8_t const*>(bytes.data()),
                                           bytes.size() - sizeof checksum, 0));
            auto const read = read_root<FLAGS>("cut/");
            ASSERT_TRUE(read);
            EXPECT_EQ(read->m_flags, flags.m_flags);
        }
    }

    // An empty payload, in no piece or in one empty piece, is a file of its head and checksum alone.
    PDB_FILE const frame{.m_segment_info = PDB_SEGMENT_INFO::DEVICE, .m_classes = {listed<FLAGS>()}};
    std::string const none[1];
    for (auto const& [name, pieces] : {std::pair{"no piece", std::span<std::string const>()},
                                       std::pair{"one empty piece", std::span<std::string const>(none)}}) {
        for (auto const compression : {CLW_COMPRESSION_NONE, CLW_COMPRESSION_LZMA2}) {
            SCOPED_TRACE(std::string(name) + (compression == CLW_COMPRESSION_NONE ? ", plain" : ", packed"));
            // The payload comes from the pieces passed here rather than from the frame's own
            // m_payload. The result is again a list of pieces, which must be joined before they
            // can be read as a file.
            PDB_FILE::BYTES const encoded = frame.encode(6, compression, pieces);
            std::string bytes;
            for (std::string_view const piece : encoded.pieces())
                bytes += piece;
            STORED_SEGMENT const stored = take_apart(bytes);
            EXPECT_EQ(stored.m_plain_size, 0U);
            EXPECT_EQ(compression == CLW_COMPRESSION_LZMA2 ? xz_decode(stored.m_payload) : stored.m_payload,
                      "");
            EXPECT_EQ(PDB_FILE::decode(bytes).m_payload, "");
        }
    }
}

TEST(Archive, ACompressedPayloadMustDecodeToExactlyTheStatedSize) {
    write_graph(*make_tree(3000), "graph", CLW_COMPRESSION_LZMA2, 6);
    std::string const bytes = read_file("graph.ddb");
    STORED_SEGMENT const stored = take_apart(bytes);
    // The stated size lies just before the payload; a crafted file has a checksum that fits its lie.
    std::size_t const size_at = bytes.size() - 8 - stored.m_payload.size() - sizeof(std::uint64_t);
    auto const stating = [&](std::uint64_t size) {
        std::string crafted = bytes;
        std::memcpy(crafted.data() + size_at, &size, sizeof size);
        // The checksum is worked out anew, since otherwise the reader could refuse the file for
        // the checksum and the size would go untested.
        std::uint64_t const checksum =
            lzma_crc64(reinterpret_cast<std::uint8_t const*>(crafted.data()), crafted.size() - 8, 0);
        std::memcpy(crafted.data() + crafted.size() - 8, &checksum, sizeof checksum);
        return crafted;
    };
    // Writing the true size back must reproduce the file to the byte, which proves both the offset
    // and the checksum rule before the lies are tried.
    ASSERT_EQ(stating(stored.m_plain_size), bytes) << "the file's layout is as assumed";

    struct CASE {
        char const* name;
        std::uint64_t size;
    };
    // One byte either way catches a reader that merely stops at the stated size or at the end of
    // the stream. The last case states a size far beyond the true one.
    CASE const cases[] = {
        {"one byte short", stored.m_plain_size - 1},
        {"one byte long", stored.m_plain_size + 1},
        {"as large as the data could ever hold", stored.m_payload.size() * 8192},
    };
    for (auto const& [name, size] : cases) {
        SCOPED_TRACE(name);
        write_file("case.ddb", stating(size));
        EXPECT_THROW(read_root("case"), PDB_DATABASE_EXCEPTION);
    }
}

TEST(Archive, EveryTruncationAndEveryFlippedBitIsRefused) {
    // The graph is made before the memory total is noted, so it counts in both totals and need not
    // be freed in between.
    auto const graph = make_small_graph();
    std::uint64_t const memory_before = MEM_MANAGER::current_total_memory();
    for (auto const& [compression, name] :
         {std::pair{CLW_COMPRESSION_NONE, "none"}, {CLW_COMPRESSION_LZMA2, "lzma2"}}) {
        SCOPED_TRACE(name);
        write_graph(*graph, folder("good") + "graph", compression, 6);
        std::string const bytes = read_file("good/graph.ddb");
        std::string const damaged = folder("damaged") + "graph";

        // True when the reading throws the archive's own exception and its message opens with the
        // file's path. A file that reads without error gives false, and an exception of another
        // type escapes and fails the test.
        auto const is_refused = [&](std::string const& contents) {
            write_file(damaged + ".ddb", contents);
            try {
                read_root(damaged);
            } catch (PDB_DATABASE_EXCEPTION const& error) {
                return std::string_view(error.what()).starts_with("Cannot read " + damaged + ".ddb: ");
            }
            return false;
        };

        std::vector<std::size_t> accepted_lengths;
        // Lengths from 0, the empty file, to one byte less than the whole.
        for (std::size_t length = 0; length < bytes.size(); ++length) {
            if (!is_refused(bytes.substr(0, length)))
                accepted_lengths.push_back(length);
        }
        EXPECT_THAT(accepted_lengths, IsEmpty()) << "of " << bytes.size() << " bytes";

        // The positions are gathered and not asserted one by one, so that a failure names all the
        // bits that slipped through.
        std::vector<std::size_t> accepted_bits;
        for (std::size_t bit = 0; bit < 8 * bytes.size(); ++bit) {
            std::string flipped = bytes;
            // Bit 13, for example, lies in byte 1 and is flipped with the mask 1 << 5. A CRC
            // changes with any single flipped bit, so no flip may pass, whatever field it falls
            // in.
            flipped[bit / 8] = static_cast<char>(flipped[bit / 8] ^ (1 << (bit % 8)));
            if (!is_refused(flipped))
                accepted_bits.push_back(bit);
        }
        EXPECT_THAT(accepted_bits, IsEmpty()) << "of " << 8 * bytes.size() << " bits";

        EXPECT_EQ(describe(*read_root("good/graph")), SMALL_GRAPH) << "the undamaged file still reads";
    }
    EXPECT_EQ(MEM_MANAGER::current_total_memory(), memory_before);
}

// Each case is a file with a fitting checksum, apart from the last, which is plain text. The
// refusal must therefore come from the class list, the kind of segment or the payload, and the
// message must give the right reason.
TEST(Archive, FilesThatCannotBeRightAreRefusedBeforeUse) {
    std::string const graph = pdb_class_info_of<GRAPH>().m_name;
    std::uint32_t const graph_hash = pdb_class_info_of<GRAPH>().m_layout_hash;
    auto const bag_of = [](std::uint32_t count) {
        std::string payload;
        put(payload, std::uint32_t{1}); // the first object
        put(payload, std::uint16_t{1}); // of the first listed class
        put(payload, count);            // the collection's count, and no elements
        return segment_file({listed<BAG>()}, payload);
    };
    // A sound file whose root is a NODE; the test reads it as a GRAPH.
    auto const written_node = [] {
        NODE node;
        PDB_ARCHIVE archive("node");
        pdb_write_(&node, archive, "", 0);
        return read_file("node.ddb");
    };
    auto const with_trailing_byte = [] {
        write_graph(*make_small_graph(), "graph", CLW_COMPRESSION_NONE, 0);
        // Going through decode and encode gives the lengthened payload a new size and checksum, so
        // the surplus byte is the one thing wrong.
        PDB_FILE file = PDB_FILE::decode(read_file("graph.ddb"));
        file.m_payload.push_back('\0');
        return file.encode(0, CLW_COMPRESSION_NONE);
    };
    auto const node_owned_twice = [] {
        std::string payload;
        put(payload, std::uint32_t{1}); // the graph
        put(payload, std::uint16_t{1});
        put(payload, std::uint32_t{0}); // no entry
        put(payload, std::uint32_t{2}); // two owned nodes:
        put(payload, std::uint32_t{2}); // a new node,
        put(payload, std::uint16_t{2});
        put(payload, std::int32_t{10});
        put(payload, std::uint32_t{0});
        put(payload, std::uint32_t{0});
        // Number 2 is known by now, so this is a second mention with no class or fields after it.
        // As both mentions are owned elements, the graph would delete the node twice. The payload
        // may end here because reading stops at this point.
        put(payload, std::uint32_t{2}); // and the same one again
        return segment_file({listed<GRAPH>(), listed<NODE>()}, payload);
    };
    // A rack's first stamp, then the rest of its record as the case gives it.
    auto const rack_with = [](std::uint32_t stamps, auto rest) {
        std::string payload;
        put(payload, std::uint32_t{1}); // the rack
        put(payload, std::uint16_t{1});
        put(payload, stamps);
        put(payload, std::uint32_t{2}); // a new stamp
        put(payload, std::uint16_t{2});
        put(payload, std::int32_t{7});
        rest(payload);
        return segment_file({listed<RACK>(), listed<STAMP>()}, payload);
    };
    auto const stamp_twice_in_a_rack = [&] {
        return rack_with(2, [](std::string& payload) { put(payload, std::uint32_t{2}); });
    };
    auto const racked_stamp_as_the_spare = [&] {
        return rack_with(1, [](std::string& payload) { put(payload, std::uint32_t{2}); });
    };
    auto const reference_to_nothing = [] {
        std::string payload;
        // The first object must be number 1, so 5 is neither a known object nor the next new one.
        put(payload, std::uint32_t{5});
        return segment_file({listed<GRAPH>()}, payload);
    };

    // Tells the loop which class to ask read_root() for, since a template argument cannot be
    // stored in the table.
    enum ROOT { A_GRAPH, A_BAG, A_RACK };
    struct CASE {
        char const* name;
        // A function rather than the bytes, so that a file is made when its case runs, under that
        // case's trace.
        std::function<std::string()> file;
        ROOT root;
        char const* reason;
    };
    CASE const cases[] = {
        {"an unregistered class",
         [] {
             return segment_file({{"NO_SUCH_CLASS", 1}}, "");
         },
         A_GRAPH, "unknown class NO_SUCH_CLASS"},
        {"another layout",
         [&] {
             // The name is known but the hash is off by one, as if the class had changed its
             // fields since the file was written.
             return segment_file({{graph, graph_hash + 1}}, "");
         },
         A_GRAPH, "stored with another layout"},
        {"a compiler segment", [&] { return segment_file({}, "", PDB_SEGMENT_INFO::COMPILER); }, A_GRAPH,
         "another kind of segment"},
        {"another root class", written_node, A_GRAPH, "in place of archive_graph::GRAPH"},
        {"data after the root", with_trailing_byte, A_GRAPH, "data follow the last object"},
        {"a count beyond the data", [&] { return bag_of(1000000); }, A_BAG, "longer than the data left"},
        {"an object with two owners", node_owned_twice, A_GRAPH, "has two owners"},
        {"one object twice among plain owners", stamp_twice_in_a_rack, A_RACK,
         "STAMP has two owners (at field m_stamps)"},
        {"a plain owner of an object owned already", racked_stamp_as_the_spare, A_RACK,
         "STAMP has two owners (at field m_spare)"},
        {"a reference to no object", reference_to_nothing, A_GRAPH, "a reference leads to no object"},
        {"no archive at all", [] { return std::string("just some text, long enough to hold a checksum"); },
         A_GRAPH, "it is no archive"},
    };
    std::uint64_t const memory_before = MEM_MANAGER::current_total_memory();
    for (auto const& [name, file, root, reason] : cases) {
        SCOPED_TRACE(name);
        write_file("case.ddb", file());
        try {
            if (root == A_BAG)
                read_root<BAG>("case");
            else if (root == A_RACK)
                read_root<RACK>("case");
            else
                read_root("case");
            // Reached when the reading did not throw. It records a failure and lets the remaining
            // cases run.
            ADD_FAILURE() << "was read";
        } catch (PDB_DATABASE_EXCEPTION const& error) {
            EXPECT_THAT(error.what(), HasSubstr(reason));
        }
    }
    // The refused files had objects half built, some with two claims on them; they must have been
    // freed, and freed once.
    EXPECT_EQ(MEM_MANAGER::current_total_memory(), memory_before);

    // The count itself is over the limit here, which ends in a fatal error instead of an
    // exception. The case of 1000000 above passes this check and fails on the data left.
    write_file("case.ddb", bag_of(PDB_MAX_COLLECTION_SIZE));
    EXPECT_FATAL(read_root<BAG>("case"), "size < PDB_MAX_COLLECTION_SIZE");
}

TEST(Archive, PlainOwnersComeBackEachWithAnObjectOfItsOwn) {
    std::uint64_t const memory_before = MEM_MANAGER::current_total_memory();
    {
        // The block ends the life of the first rack, so the stamps read below cannot be the ones
        // written.
        RACK rack;
        for (int value : {3, 5}) {
            rack.m_stamps.push_back(new STAMP);
            rack.m_stamps.back()->m_value = value;
        }
        rack.m_spare = new STAMP;
        rack.m_spare->m_value = 8;
        PDB_ARCHIVE archive("rack");
        pdb_write_(&rack, archive, "", 0);
    }
    {
        // The rack read deletes its stamps in its destructor, so the final comparison of memory
        // also shows that they were separate objects.
        std::unique_ptr<RACK> const rack = read_root<RACK>("rack");
        ASSERT_EQ(rack->m_stamps.size(), 2u);
        EXPECT_EQ(rack->m_stamps[0]->m_value, 3);
        EXPECT_EQ(rack->m_stamps[1]->m_value, 5);
        ASSERT_NE(rack->m_spare, nullptr);
        EXPECT_EQ(rack->m_spare->m_value, 8);
    }
    EXPECT_EQ(MEM_MANAGER::current_total_memory(), memory_before);
}

TEST(Archive, AWriterThatFailsOrIsKilledHalfWayLeavesTheEarlierFileWhole) {
    // The small graph is the earlier file; the failing writers then try to put the tree in its
    // place.
    std::string const archive = folder("kept") + "graph";
    write_graph(*make_small_graph(), archive, CLW_COMPRESSION_NONE, 0);
    std::string const limit = "65536"; // the tree's file is many times larger, the small graph's much smaller

    struct CASE {
        char const* name;
        std::vector<std::string> arguments;
        int status;
    };
    // The limit on the file size makes the write fail part of the way. By default the system kills
    // the writer with SIGXFSZ, reported as 128 plus the signal's number; with "ignore" the write
    // returns an error, and the writer ends with status 4. The compressed tree is much smaller,
    // hence the limit of 200 bytes.
    CASE const cases[] = {
        {"killed by the system", {archive, "none", "0", "tree", limit}, 128 + SIGXFSZ},
        {"told that the disk is full", {archive, "none", "0", "tree", limit, "ignore"}, 4},
        {"compressing", {archive, "lzma2", "0", "tree", "200", "ignore"}, 4},
    };
    for (auto const& [name, arguments, status] : cases) {
        SCOPED_TRACE(name);
        PROCESS_RESULT const writer = run_writer(arguments);
        EXPECT_EQ(writer.m_status, status) << writer.m_errors;
        if (status == 4) {
            EXPECT_THAT(writer.m_errors, HasSubstr("Cannot write " + archive + ".ddb: File too large"));
        }
        // After each failure the archive must still read as the small graph, so a half-written
        // file never takes the old one's name.
        EXPECT_EQ(describe(*read_root(archive)), SMALL_GRAPH);
    }

    PROCESS_RESULT const complete = run_writer({archive, "lzma2", "6", "tree"});
    ASSERT_EQ(complete.m_status, 0) << complete.m_errors;
    auto const tree = read_root(archive);
    ASSERT_EQ(tree->m_nodes.size(), 20000u) << "a complete write replaces the file";
    // Node i leads to node i / 2, so 19999 leads to 9999, and every tenth node has a shape, so
    // node 19990 has shape 1999.
    EXPECT_EQ(tree->m_nodes[19999]->m_next, tree->m_nodes[9999].get());
    EXPECT_EQ(tree->m_nodes[19990]->m_shape, tree->m_shapes[1999].get());
}

TEST(Archive, OpeningCreatesNothingAndAMissingSegmentIsNoError) {
    auto const graph = make_small_graph();
    std::uint64_t const memory_before = MEM_MANAGER::current_total_memory();

    PDB_ARCHIVE missing("no_folder/graph");
    EXPECT_FALSE(missing.is_open());
    // The root starts out with a graph so that the read has something to free. It was made after
    // the memory total was noted, so a leak would show at the end.
    GRAPH* root = make_small_graph().release();
    EXPECT_FALSE(pdb_read_(root, missing, ""));
    EXPECT_EQ(root, nullptr) << "the earlier root is freed";
    EXPECT_THROW(pdb_write_lzma2(graph.get(), missing, "", 6), PDB_DATABASE_EXCEPTION);
    testing::internal::CaptureStderr();
    // The same failure as above, but pdb_report_failure() turns the exception into a message on
    // stderr and a result of false.
    EXPECT_FALSE(pdb_report_failure([&] { return pdb_write_(graph.get(), missing, "", 0); }));
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("Cannot write no_folder/graph.ddb"));
    EXPECT_FALSE(FIO_FILE_SYSTEM::exists("no_folder"));

    PDB_ARCHIVE present(folder("here") + "graph");
    EXPECT_TRUE(present.is_open());
    EXPECT_FALSE(pdb_read_(root, present, "_absent"));
    EXPECT_TRUE(std::filesystem::is_empty("here")) << "opening and reading wrote nothing";

    GRAPH const* const null_root = nullptr;
    // A null root is a valid content: the write succeeds and makes a file. Reading it returns true
    // with a null pointer, while a missing segment returns false, so callers must look at the
    // result to tell them apart.
    EXPECT_TRUE(pdb_write_lzma2(null_root, present, "_null", 6));
    EXPECT_TRUE(FIO_FILE_SYSTEM::exists("here/graph_null.ddb"));
    EXPECT_TRUE(pdb_read_(root, present, "_null"));
    EXPECT_EQ(root, nullptr) << "a null root comes back as such";
    EXPECT_EQ(MEM_MANAGER::current_total_memory(), memory_before);
}

TEST(Archive, ASegmentIsTheArchivePathTheNameAndTheExtensionJoined) {
    auto const graph = make_small_graph();
    PDB_ARCHIVE family(folder("d") + "ddb_fam");
    ASSERT_TRUE(pdb_write_lzma2(graph.get(), family, "slow_fdi", 6));
    EXPECT_TRUE(FIO_FILE_SYSTEM::exists("d/ddb_famslow_fdi.ddb"));
    // The path and the key are joined without a separator, so "d/ddb_fam" with "slow_fdi" and
    // "d/ddb_famslow" with "_fdi" name the same file. Two archives whose names begin alike can
    // therefore meet in one segment.
    EXPECT_EQ(describe(*read_root("d/ddb_famslow", "_fdi")), SMALL_GRAPH);
}

TEST(Archive, OnlyLzma2HasLevelsAndTheyRunFrom0To9) {
    auto const graph = make_small_graph();
    PDB_ARCHIVE archive(folder("levels") + "graph");
    // The values just outside the range. Both must be refused before a file is made, which the
    // check after the loop confirms.
    for (int level : {-1, 10})
        EXPECT_THROW(pdb_write_lzma2(graph.get(), archive, "", level), PDB_DATABASE_EXCEPTION) << level;
    EXPECT_FALSE(FIO_FILE_SYSTEM::exists("levels/graph.ddb"));
    EXPECT_TRUE(pdb_write_(graph.get(), archive, "", -1)) << "without compression the level is ignored";
}

TEST(Archive, ALayoutHashFoldsTypeNamesAndSizesOnly) {
    // Worked by hand from the folding rule: the seed, then each field by its kind.
    constexpr std::uint32_t prime = 16777619;
    // Folds a name byte by byte. The cast to unsigned char keeps bytes above 127 from being
    // extended with their sign.
    auto const name_fold = [](std::uint32_t hash, char const* name) {
        for (char const* c = name; *c; ++c)
            hash = (hash ^ static_cast<unsigned char>(*c)) * prime;
        return hash;
    };
    std::uint32_t node = 0x51a9e004;
    // A number is folded by its size, here 4. The field's own name is left out, so renaming a
    // field keeps old files readable, whereas changing the type to one of another size does not.
    node = (node ^ 4) * prime;                            // int m_value
    // A pointer folds the name of the class it leads to and multiplies once more. The name comes
    // from typeid, so the expected hash is worked out at run time and not written down as a
    // constant.
    node = name_fold(node, typeid(NODE).name()) * prime;  // NODE* m_next
    node = name_fold(node, typeid(SHAPE).name()) * prime; // SHAPE* m_shape
    EXPECT_EQ(pdb_class_info_of<NODE>().m_layout_hash, node);
    EXPECT_EQ(pdb_type_id_hash(7, typeid(GRAPH)), name_fold(7, typeid(GRAPH).name()));
}

TEST(Archive, ALayoutHashFoldsFlagsArraysEnumerationsAndOwners) {
    // A field of each further kind, worked by hand from the folding rule as above.
    enum class SHADE : std::uint8_t { LIGHT, DARK };
    // Its fields are public, so it needs no friend declaration. The class is not registered, as
    // the hash is asked of an object directly and nothing is stored.
    struct MIXED : PDB_OBJECT<MIXED> {
        static void pdb_fields(PDB_FIELDS<MIXED>& fields) {
            fields.seed(0x51a9e00a);
            PDB_FIELD(m_flag);
            PDB_FIELD(m_pair);
            PDB_FIELD(m_shade);
            PDB_FIELD(m_stamp);
            PDB_FIELD(m_triple);
        }
        bool m_flag = false;
        std::int16_t m_pair[2] = {};
        SHADE m_shade = SHADE::LIGHT;
        std::unique_ptr<STAMP> m_stamp;
        std::array<int, 3> m_triple = {};
    };
    constexpr std::uint32_t prime = 16777619;
    auto const name_fold = [](std::uint32_t hash, char const* name) {
        for (char const* c = name; *c; ++c)
            hash = (hash ^ static_cast<unsigned char>(*c)) * prime;
        return hash;
    };
    std::uint32_t mixed = 0x51a9e00a;
    mixed = (mixed ^ 1) * prime;                            // bool m_flag
    // An array folds the size of an element, then its length combined with 0x6666: 2 and 2 here, 4
    // and 3 for m_triple. A C array and a std::array follow the same rule.
    mixed = ((mixed ^ 2) * prime ^ (2 ^ 0x6666)) * prime;   // std::int16_t m_pair[2]
    mixed = name_fold(mixed, typeid(SHADE).name());         // SHADE m_shade
    // The same folding as for a plain pointer in the test above, so ownership leaves no mark in
    // the hash.
    mixed = name_fold(mixed, typeid(STAMP).name()) * prime; // std::unique_ptr<STAMP> m_stamp
    mixed = ((mixed ^ 4) * prime ^ (3 ^ 0x6666)) * prime;   // std::array<int, 3> m_triple
    EXPECT_EQ(MIXED().pdb_class_body_hash(), mixed);
}

TEST(Archive, AChainTooDeepForTheStackIsRefusedRatherThanFollowed) {
    // A list whose every node is first reached from the one before, so that its records nest: the graph's
    // record holds the first node's, which holds the second's...
    auto const list_of = [](unsigned length) {
        auto graph = std::make_unique<GRAPH>();
        for (unsigned i = 0; i < length; ++i) {
            graph->m_nodes.push_back(std::make_unique<NODE>());
            if (i > 0)
                graph->m_nodes[i - 1]->m_next = graph->m_nodes[i].get();
        }
        graph->m_entry = graph->m_nodes.front().get();
        return graph;
    };
    PDB_ARCHIVE archive(folder("deep") + "list");
    // The longest list that may pass; one more node must fail in the writer, before a file
    // appears.
    unsigned const deepest = PDB_MAX_NESTING - 1; // the graph's own record is the first
    ASSERT_TRUE(pdb_write_lzma2(list_of(deepest).get(), archive, "", 1));
    auto const read = read_root("deep/list");
    ASSERT_EQ(read->m_nodes.size(), deepest);
    EXPECT_EQ(read->m_nodes[deepest - 2]->m_next, read->m_nodes[deepest - 1].get());

    try {
        pdb_write_lzma2(list_of(deepest + 1).get(), archive, "_longer", 1);
        ADD_FAILURE() << "was written";
    } catch (PDB_DATABASE_EXCEPTION const& error) {
        EXPECT_THAT(error.what(), HasSubstr("objects lie more than 4000 deep"));
    }
    EXPECT_FALSE(FIO_FILE_SYSTEM::exists("deep/list_longer.ddb"));

    // A file that another writer made, nested five times as deep.
    std::string payload;
    put(payload, std::uint32_t{1}); // the graph
    put(payload, std::uint16_t{1});
    // The graph is object 1, so the nodes are numbered from 2. Each record breaks off after its
    // value, where the next field holds the record of the following node.
    for (std::uint32_t node = 0; node < 5 * PDB_MAX_NESTING; ++node) {
        put(payload, node + 2); // a new node as the entry, or as the next of the one before
        put(payload, std::uint16_t{2});
        put(payload, std::int32_t{0});
    }
    put(payload, std::uint32_t{0});                                    // the last node has no next
    // The records close from the innermost outwards, each adding its null shape. After them come
    // the graph's two empty lists and its null m_missing, 4 bytes apiece, so the payload is
    // complete and its depth is the only ground for refusal.
    payload.append(5 * PDB_MAX_NESTING * sizeof(std::uint32_t), '\0'); // and no node has a shape
    payload.append(3 * sizeof(std::uint32_t), '\0');                   // nor the graph further nodes
    write_file("deep/crafted.ddb", segment_file({listed<GRAPH>(), listed<NODE>()}, payload));
    std::uint64_t const memory_before = MEM_MANAGER::current_total_memory();
    EXPECT_THROW(read_root("deep/crafted"), PDB_DATABASE_EXCEPTION);
    EXPECT_EQ(MEM_MANAGER::current_total_memory(), memory_before) << "the half-read objects are freed";
}

TEST(Archive, ASegmentHoldsOnlyClassesOfItsKind) {
    PDB_ARCHIVE archive(folder("kinds") + "revision");
    JOB job;
    job.m_stamp = std::make_unique<STAMP>();
    job.m_stamp->m_value = 5;
    ASSERT_TRUE(pdb_write_lzma2(&job, archive, "_atoms", 6));
    EXPECT_TRUE(FIO_FILE_SYSTEM::exists("kinds/revision_atoms.cdb")) << "the root's kind gives the extension";
    // The file holds a STAMP as well, which may go into a segment of either kind.
    EXPECT_EQ(read_root<JOB>("kinds/revision", "_atoms")->m_stamp->m_value, 5);

    SHELF shelf;
    shelf.m_stamp = std::make_unique<STAMP>();
    // The job is still null, so the file contains no class of the compiler's kind.
    EXPECT_TRUE(pdb_write_(&shelf, archive, "_shelf", 0)) << "a class of any kind goes into a device file";
    shelf.m_job = std::make_unique<JOB>();
    try {
        pdb_write_(&shelf, archive, "_shelf", 0);
        ADD_FAILURE() << "was written";
    } catch (PDB_DATABASE_EXCEPTION const& error) {
        // The kind is checked for nested objects too, not just for the root, and the message names
        // the field that led there.
        EXPECT_THAT(error.what(), HasSubstr("JOB belongs to another kind of segment (at field m_job)"));
    }
    // The earlier file had no job, so a null m_job shows that the refused write did not replace
    // it.
    EXPECT_EQ(read_root<SHELF>("kinds/revision", "_shelf")->m_job, nullptr) << "the earlier file stays";
}
