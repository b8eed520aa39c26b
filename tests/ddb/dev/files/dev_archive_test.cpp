/*
 * Checks that DEV_ARCHIVE writes and reads text files, plain at level 0 and as zlib streams at the
 * higher levels. Text goes out through write_through_archive and comes back through read_lines,
 * which records each getline result for comparison with lines_of. Calls made directly to zlib
 * build or unpack the same streams, so an error shared by the archive's own writer and reader
 * would still show. The rest covers damaged input, failed opens and writes, and calls made in the
 * wrong mode. The files have relative names and some names recur, so a test writes the files it
 * needs before it opens them.
 */
#include "ddb/dev/files/dev_archive.h"
#include "host/core/mem_manager.h"
#include "tests/support/debug_log.h"
#include "tests/support/fatal.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <csignal>
#include <cstdint>
#include <random>
#include <sys/resource.h>

namespace {

using testing::HasSubstr;

/// Lines of hexadecimal noise: they barely compress, so their zlib stream spans many 1024-byte chunks.
std::string noisy_text(int lines) {
    // The fixed seed repeats the same noise on every run, which keeps the compressed sizes steady
    // for tests that cut or damage a stream at fixed offsets.
    std::mt19937 random(11);
    std::string text;
    for (int i = 0; i < lines; ++i) {
        // The longest line in use, for i = 1999, takes 8 + 4 + 3 + 16 + 1 = 32 characters, so it
        // fits with its terminator.
        char line[64];
        std::snprintf(line, sizeof line, "INT_KEY_%d = %08x%08x\n", i, static_cast<unsigned>(random()),
                      static_cast<unsigned>(random()));
        text += line;
    }
    return text;
}

/// The text as zlib itself compresses it.
std::string zlib_compress(std::string const& text) {
    // compressBound gives the worst case to allocate. compress2 then overwrites size with the
    // bytes really used, and the resize below trims the string to them.
    uLongf size = compressBound(text.size());
    std::string out(size, '\0');
    EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                        reinterpret_cast<Bytef const*>(text.data()), text.size(), 9),
              Z_OK);
    out.resize(size);
    return out;
}

/// The text that zlib itself inflates from the bytes.
std::string zlib_inflate_all(std::string const& bytes) {
    // The braces zero the allocator fields, which makes zlib use its own allocator, and the input
    // fields, which inflateInit reads.
    z_stream stream{};
    EXPECT_EQ(inflateInit(&stream), Z_OK);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    std::string text;
    char buffer[4096];
    int result = Z_OK;
    // Each round empties up to 4096 bytes of output. A complete stream leaves the loop with
    // Z_STREAM_END; one that is cut short stops making progress and leaves with Z_BUF_ERROR, which
    // the check after the loop reports.
    while (result == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        result = inflate(&stream, Z_NO_FLUSH);
        text.append(buffer, sizeof buffer - stream.avail_out);
    }
    EXPECT_EQ(result, Z_STREAM_END);
    inflateEnd(&stream);
    return text;
}

/// Writes the text line by line, as the writers do.
bool write_through_archive(std::string const& path, std::string const& text, int level) {
    // The text must end with a newline: without one, find gives npos, end + 1 wraps to 0 and the
    // loop starts again from the beginning.
    DEV_ARCHIVE archive(level);
    bool const opened = archive.open(path, DEV_ARCHIVE::WRITE);
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t const end = text.find('\n', begin);
        archive.sprintf("%s\n", text.substr(begin, end - begin).c_str());
        begin = end + 1;
    }
    // close comes first in the condition so that it runs even when the open failed; its result and
    // that of the open must both be true.
    return archive.close(true) && opened;
}

// One getline call: the text it stored and the value it returned. The comparison and the stream
// operator let whole vectors be checked and printed by EXPECT_EQ.
struct LINE {
    std::string m_text;
    bool m_result;
    bool operator==(LINE const&) const = default;
    friend std::ostream& operator<<(std::ostream& out, LINE const& line) {
        return out << '"' << line.m_text << "\" " << line.m_result;
    }
};

/// Every getline until one returns false, that one included.
std::vector<LINE> read_lines(std::string const& path) {
    // The level given here does not matter for reading, since open finds out by itself whether the
    // file is compressed.
    DEV_ARCHIVE archive(0);
    EXPECT_TRUE(archive.open(path, DEV_ARCHIVE::READ));
    std::vector<LINE> lines;
    std::string line;
    // The line is stored before the loop tests the result, so text after the last newline is kept:
    // "a\nlast" gives "a" with true and then "last" with false.
    for (bool more = true; more;) {
        more = archive.getline(&line, '\n', false);
        lines.push_back({line, more});
    }
    return lines;
}

// What read_lines should return for a text: "a\nb\n" gives "a" and "b" with true, then an empty
// line with false. Carriage returns stay in the lines, so this suits plain files only when the
// text has none.
std::vector<LINE> lines_of(std::string const& text) {
    std::vector<LINE> lines;
    std::size_t begin = 0;
    for (std::size_t end; (end = text.find('\n', begin)) != std::string::npos; begin = end + 1)
        lines.push_back({text.substr(begin, end - begin), true});
    lines.push_back({text.substr(begin), false});
    return lines;
}

TEST(Archive, TextWrittenCompressedInflatesWithZlibToThePlainBytes) {
    std::string const text = noisy_text(400);
    ASSERT_TRUE(write_through_archive("plain.txt", text, 0));
    ASSERT_TRUE(write_through_archive("packed.txt", text, 9));
    EXPECT_EQ(read_file("plain.txt"), text);
    std::string const packed = read_file("packed.txt");
    // Guards the test itself: a stream that fitted into a single buffer would not show whether the
    // pieces are joined correctly.
    EXPECT_GT(packed.size(), 4 * DEV_ARCHIVE::COMPRESSED_BUFFER_SIZE);
    EXPECT_EQ(zlib_inflate_all(packed), text);
}

TEST(Archive, EveryLevelReadsBackAsTheSameLines) {
    std::string const text = noisy_text(300);
    // Level 0 leaves the file plain and the others compress it, so the same expected lines hold
    // for both ways of reading.
    for (int level = 0; level <= 9; ++level) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(write_through_archive("level.txt", text, level));
        EXPECT_EQ(read_lines("level.txt"), lines_of(text));
    }
}

TEST(Archive, StreamMadeByZlibReadsBackAcrossChunks) {
    std::string const text = noisy_text(500);
    std::string const packed = zlib_compress(text);
    ASSERT_GT(packed.size(), 4 * DEV_ARCHIVE::COMPRESSED_BUFFER_SIZE);
    write_file("zlib.txt", packed);

    // The loop of read_lines is repeated here because the archive must outlive it, to be asked for
    // its level and state.
    DEV_ARCHIVE archive(0);
    ASSERT_TRUE(archive.open("zlib.txt", DEV_ARCHIVE::READ));
    // The archive was made with level 0; opening a compressed file for reading has replaced that
    // with 9.
    EXPECT_EQ(archive.get_compression_level(), 9);
    std::vector<LINE> lines;
    std::string line;
    for (bool more = true; more;) {
        more = archive.getline(&line, '\n', false);
        lines.push_back({line, more});
    }
    EXPECT_EQ(lines, lines_of(text));
    EXPECT_TRUE(archive.eof());
    EXPECT_FALSE(archive.good());
}

TEST(Archive, SmallStreamEndingInTheFirstChunkIsCompressed) {
    write_file("small.txt", zlib_compress("a\nb\n"));
    DEV_ARCHIVE archive(0);
    // The whole stream is far shorter than one chunk, so its end is reached in the first one. That
    // must count as compressed just like a stream with more to come.
    EXPECT_TRUE(archive.is_file_compressed("small.txt"));
    EXPECT_EQ(read_lines("small.txt"), (std::vector<LINE>{{"a", true}, {"b", true}, {"", false}}));
}

TEST(Archive, TruncatedCompressedFileIsFatal) {
    std::string const packed = zlib_compress(noisy_text(500));
    // Cut inside the first chunk, at a chunk boundary, in the middle, and inside the trailing checksum.
    for (std::size_t const size :
         {std::size_t{40}, std::size_t{2048}, packed.size() / 2, packed.size() - 1}) {
        // Even 40 bytes are enough to be taken for a compressed file, so the error comes from
        // reading it. With only the last byte gone, all the text is there but the checksum is
        // incomplete, and that must be fatal too.
        SCOPED_TRACE(size);
        write_file("cut.txt", packed.substr(0, size));
        // -5 is zlib's Z_BUF_ERROR: inflate needs more input and there is none.
        EXPECT_FATAL_LOGGED(read_lines("cut.txt"), "zlib_inflate() returned error: -5", "encounter error.");
    }
}

TEST(Archive, CorruptCompressedDataIsFatal) {
    std::string packed = zlib_compress(noisy_text(500));
    // The inverted bytes start in the third 1024-byte chunk, so the file still passes as
    // compressed and the failure comes in the middle of reading. The code -3 is Z_DATA_ERROR.
    for (std::size_t i = 3000; i < 3100; ++i)
        packed[i] = static_cast<char>(~packed[i]);
    write_file("corrupt.txt", packed);
    EXPECT_FATAL_LOGGED(read_lines("corrupt.txt"), "zlib_inflate() returned error: -3", "encounter error.");
}

TEST(Archive, LineEndsFollowThePlainAndCompressedRules) {
    struct CASE {
        char const* m_name;
        std::string m_bytes;
        std::vector<LINE> m_lines;
    };
    // Plain reading drops every carriage return, even one inside a line, so "a\rb" becomes "ab";
    // compressed reading keeps them. In the block cases, 65535 characters and the carriage return
    // fill exactly 65536 bytes, which puts the next character into the second block.
    CASE const cases[] = {
        {"plain CR LF", "a\r\nb\r\n", {{"a", true}, {"b", true}, {"", false}}},
        {"compressed CR LF", zlib_compress("a\r\nb\r\n"), {{"a\r", true}, {"b\r", true}, {"", false}}},
        {"plain lone CR", "a\rb\n", {{"ab", true}, {"", false}}},
        {"last line without LF", "a\nlast", {{"a", true}, {"last", false}}},
        {"compressed last line without LF", zlib_compress("a\nlast"), {{"a", true}, {"last", false}}},
        {"empty file", "", {{"", false}}},
        {"one byte", "x", {{"x", false}}},
        // Plain files are read in blocks of 64 KiB: a carriage return may end one block.
        {"CR LF across blocks",
         std::string(65535, 'x') + "\r\nb\r\n",
         {{std::string(65535, 'x'), true}, {"b", true}, {"", false}}},
        {"lone CR across blocks",
         std::string(65535, 'x') + "\ryz\n",
         {{std::string(65535, 'x') + "yz", true}, {"", false}}},
        {"CR that ends the file", "a\r", {{"a", false}}},
    };
    for (auto const& [name, bytes, lines] : cases) {
        SCOPED_TRACE(name);
        write_file("case.txt", bytes);
        EXPECT_EQ(read_lines("case.txt"), lines);
    }
}

// A plain read takes the file 64 KiB at a time into a buffer that the stream keeps until it goes, booked to
// the device library.
TEST(Archive, APlainReadBooksItsBufferToTheLibrary) {
    write_file("buffered.txt", "a\nb\n");
    auto const booked = [] { return MEM_MANAGER::current_memory("DEV"); };
    std::uint64_t const before = booked();
    {
        DEV_ARCHIVE archive(0);
        ASSERT_TRUE(archive.open("buffered.txt", DEV_ARCHIVE::READ));
        // Taken after the open, so that the difference below is only what reading adds. Two lines
        // are read to show that the buffer is booked once and not per line.
        std::uint64_t const opened = booked();
        std::string line;
        ASSERT_TRUE(archive.getline(&line, '\n', false));
        ASSERT_TRUE(archive.getline(&line, '\n', false));
        EXPECT_EQ(booked() - opened, 64U * 1024);
    }
    EXPECT_EQ(booked(), before) << "given back with the stream";
}

TEST(Archive, DetectionTellsPlainFromCompressed) {
    DEV_ARCHIVE archive(0);
    write_file("empty.txt", "");
    write_file("one.txt", "x");
    write_file("plain.txt", "element LAB\nend\n");
    write_file("packed.txt", zlib_compress("element LAB\nend\n"));
    // An empty file counts as compressed, although a single plain byte does not; reading it still
    // gives one empty last line.
    EXPECT_TRUE(archive.is_file_compressed("empty.txt"));
    EXPECT_FALSE(archive.is_file_compressed("one.txt"));
    EXPECT_FALSE(archive.is_file_compressed("plain.txt"));
    EXPECT_TRUE(archive.is_file_compressed("packed.txt"));
    // A missing file is simply not compressed; the question itself is not fatal.
    EXPECT_FALSE(archive.is_file_compressed("missing.txt"));
}

TEST(Archive, EmptyFileIsGoodAndNotAtItsEndAfterOpening) {
    write_file("empty.txt", "");
    DEV_ARCHIVE archive(0);
    ASSERT_TRUE(archive.open("empty.txt", DEV_ARCHIVE::READ));
    EXPECT_TRUE(archive.good());
    EXPECT_FALSE(archive.eof());
    // The old content shows that getline clears the string even when it returns false.
    std::string line = "stale";
    EXPECT_FALSE(archive.getline(&line, '\n', false));
    EXPECT_EQ(line, "");
}

TEST(Archive, ReadingSetsTheLevelThatALaterWriteUses) {
    write_file("packed.txt", zlib_compress("a\n"));
    DEV_ARCHIVE archive(0);
    ASSERT_TRUE(archive.open("packed.txt", DEV_ARCHIVE::READ));
    archive.close(true);
    // The level taken over from the file survives close, and the next open for writing uses it.
    // Had the level gone back to 0, the inflate at the end would fail on plain text.
    EXPECT_EQ(archive.get_compression_level(), 9);
    ASSERT_TRUE(archive.open("again.txt", DEV_ARCHIVE::WRITE));
    archive.sprintf("%s %d\n", "line", 1);
    ASSERT_TRUE(archive.close(true));
    EXPECT_EQ(zlib_inflate_all(read_file("again.txt")), "line 1\n");
}

TEST(Archive, MissingFileFailsTheOpenAndStaysInReadMode) {
    DEBUG_LOG log("DEV");
    DEV_ARCHIVE archive(0);
    EXPECT_FALSE(archive.open("missing.txt", DEV_ARCHIVE::READ));
    EXPECT_EQ(archive.get_io_type(), DEV_ARCHIVE::READ);
    EXPECT_FALSE(archive.good());
    EXPECT_THAT(log.lines(), testing::Contains(HasSubstr("File missing.txt does not exist.")));
    // The failed open has left the archive in read mode, so it is closed before the next open,
    // which then succeeds on the same object.
    archive.close(true);
    write_file("present.txt", "a\n");
    EXPECT_TRUE(archive.open("present.txt", DEV_ARCHIVE::READ));
}

TEST(Archive, UnwritablePathIsReportedByOpenAndClose) {
    for (int const level : {0, 9}) {
        SCOPED_TRACE(level);
        DEBUG_LOG log("DEV");
        DEV_ARCHIVE archive(level);
        EXPECT_FALSE(archive.open("no/such/folder/out.txt", DEV_ARCHIVE::WRITE));
        EXPECT_EQ(archive.get_io_type(), DEV_ARCHIVE::WRITE);
        // After a failed open the archive is still in write mode, so sprintf is accepted and its
        // text is lost. The caller learns of it again from close, which returns false.
        archive.sprintf("lost\n");
        EXPECT_FALSE(archive.close(true));
        EXPECT_THAT(log.lines(), testing::Contains(HasSubstr("no/such/folder/out.txt")));
        EXPECT_FALSE(std::filesystem::exists("no/such/folder/out.txt"));
    }
}

/// From here on, the file system refuses to grow any file of this process past 4 KiB.
void limit_file_size_to_4_kib() {
    // Without this, the first write past the limit would end the process by signal; with the
    // signal ignored, the write returns an error that the archive can handle.
    std::signal(SIGXFSZ, SIG_IGN);
    // The hard limit is lowered as well, and an unprivileged process cannot raise it again, so
    // this belongs in a child process.
    rlimit const limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
}

TEST(Archive, FailedWriteKeepsTheFileAsItWas) {
    write_file("kept.txt", "old text\n");
    // Each line holds 16 random hexadecimal digits, or 8 bytes of noise, so 2000 lines need about
    // 16000 bytes even at level 9, well past the 4096 allowed.
    std::string const text = noisy_text(2000);
    for (int const level : {0, 9}) {
        SCOPED_TRACE(level);
        IN_CHILD_PROCESS(limit_file_size_to_4_kib();
                         EXPECT_FALSE(write_through_archive("kept.txt", text, level)));
        EXPECT_EQ(read_file("kept.txt"), "old text\n");
        EXPECT_FALSE(std::filesystem::exists("kept.txt.partial"));
    }
}

TEST(Archive, WriteReplacesAnExistingFile) {
    // The old text is the longer one, so any part of it left behind the new text would show.
    write_file("out.txt", "old text that is longer than the new one\n");
    ASSERT_TRUE(write_through_archive("out.txt", "new\n", 0));
    EXPECT_EQ(read_file("out.txt"), "new\n");
}

TEST(Archive, WriteThroughALinkReplacesItsTarget) {
    write_file("target.txt", "old text\n");
    // create_symlink throws if the name is taken, as it would be after an earlier run in the same
    // folder; remove accepts a missing file.
    std::filesystem::remove("link.txt");
    std::filesystem::create_symlink("target.txt", "link.txt");
    ASSERT_TRUE(write_through_archive("link.txt", "new\n", 0));
    EXPECT_TRUE(std::filesystem::is_symlink("link.txt")) << "the link stays";
    EXPECT_EQ(read_file("target.txt"), "new\n");
}

TEST(Archive, BrokenPreconditionsAreFatal) {
    // The file must exist so that the first open in the cases below succeeds and the fatal error
    // comes from the call after it.
    write_file("a.txt", "a\n");
    struct CASE {
        char const* m_message;
        // Kept as a function so that nothing runs while the table is built; each statement runs
        // later inside EXPECT_FATAL.
        std::function<void()> m_statement;
    };
    CASE const cases[] = {
        {"(m_compression_level >= ZLIB_NO_COMPRESSION) && (m_compression_level <= ZLIB_BEST_COMPRESSION)",
         [] { DEV_ARCHIVE archive(10); }},
        {"(m_compression_level >= ZLIB_NO_COMPRESSION) && (m_compression_level <= ZLIB_BEST_COMPRESSION)",
         [] { DEV_ARCHIVE archive(-1); }},
        {"DEV_ARCHIVE is already openned. Please call close().",
         [] {
             DEV_ARCHIVE archive(0);
             archive.open("a.txt", DEV_ARCHIVE::READ);
             archive.open("a.txt", DEV_ARCHIVE::READ);
         }},
        {"Illegal io type encounter.",
         [] {
             DEV_ARCHIVE archive(0);
             archive.open("a.txt", static_cast<DEV_ARCHIVE::IO_TYPE>(3));
         }},
        {"Illega call to eof() for write operation.",
         [] {
             DEV_ARCHIVE archive(0);
             archive.open("b.txt", DEV_ARCHIVE::WRITE);
             archive.eof();
         }},
        {"Illega call to good() for write operation.",
         [] {
             DEV_ARCHIVE archive(0);
             archive.open("b.txt", DEV_ARCHIVE::WRITE);
             archive.good();
         }},
        {"Illegal io type encounter.",
         [] {
             DEV_ARCHIVE archive(0);
             // An archive that was never opened is in neither read nor write mode, so good and eof
             // fail with the same message as an illegal type.
             archive.good();
         }},
        {"Illegal io type encounter.",
         [] {
             DEV_ARCHIVE archive(0);
             archive.eof();
         }},
        {"DEV_ARCHIVE::WRITE == m_io_type",
         [] {
             DEV_ARCHIVE archive(0);
             archive.open("a.txt", DEV_ARCHIVE::READ);
             archive.sprintf("x");
         }},
        {"DEV_ARCHIVE::WRITE == m_io_type",
         [] {
             DEV_ARCHIVE archive(0);
             archive.flush();
         }},
    };
    for (auto const& [message, statement] : cases) {
        SCOPED_TRACE(message);
        EXPECT_FATAL(statement(), message);
    }
}

TEST(Archive, CloseLogsTheTimeAndTheCompression) {
    DEBUG_LOG log("DEV");
    ASSERT_TRUE([] {
        DEV_ARCHIVE archive(9);
        archive.open("out.txt", DEV_ARCHIVE::WRITE);
        // Ten digits and the newline make the 11 bytes in the log line, which counts the text
        // before compression. The compressed size is matched only as a number.
        archive.sprintf("%s\n", "0123456789");
        return archive.close(false);
    }());
    EXPECT_THAT(log.lines(),
                testing::Contains(testing::MatchesRegex(
                    R"(Spent [0-9]+ secs writing "out.txt": 11 bytes \([0-9]+ compressed\) .*)")));
}

TEST(Archive, FreeLineReaderKeepsTheDelimiter) {
    write_file("ab.txt", "ab\n");
    std::FILE* file = std::fopen("ab.txt", "rb");
    ASSERT_NE(file, nullptr);
    std::string line;
    // Unlike DEV_ARCHIVE::getline, this reader leaves the newline in the line. At the end of the
    // file it returns false and empties the string.
    EXPECT_TRUE(dev_getline(line, file, '\n'));
    EXPECT_EQ(line, "ab\n");
    EXPECT_FALSE(dev_getline(line, file, '\n'));
    EXPECT_EQ(line, "");
    std::fclose(file);
}

} // namespace
