/*
 * Writes or reads one file of text, either plain or as a zlib stream; a reader finds out which by
 * trying to inflate the start. One zlib record and one output buffer serve both directions:
 * writing deflates into the buffer and empties it into the file, reading inflates into it and
 * hands out its characters. Written text goes to a ".partial" file that close renames over the
 * target if nothing failed. Failures on the way are gathered in m_write_failed, so the result of
 * close tells whether the file was written. Each open needs a close before the next open.
 */
#include "ddb/dev/files/dev_archive.h"

#include "host/core/fio_file_system.h"
#include "host/core/mem_manager.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

/// The file that a write replaces: the target of a symbolic link, so that the link stays a link.
std::string replaced_file(std::string const& path) {
    std::error_code error;
    // A path that does not exist is no link either and comes back unchanged.
    if (!std::filesystem::is_symlink(path, error))
        return path;
    // Resolves the link even when its target does not exist yet. If that fails, the path itself is
    // used.
    std::filesystem::path const target = std::filesystem::weakly_canonical(path, error);
    return error ? path : target.string();
}

double ratio(std::size_t text_bytes, std::size_t compressed_bytes) {
    return compressed_bytes == 0 ? 0.0
                                 : static_cast<double>(text_bytes) / static_cast<double>(compressed_bytes);
}

} // namespace

DEV_ARCHIVE::DEV_ARCHIVE(int compression_level) : m_compression_level(compression_level) {
    // One comparison covers both bounds: -1 becomes 4294967295 as unsigned and fails the upper
    // one.
    DEV_CHECK_MSG(
        static_cast<unsigned>(m_compression_level) <= static_cast<unsigned>(ZLIB_BEST_COMPRESSION),
        "(m_compression_level >= ZLIB_NO_COMPRESSION) && (m_compression_level <= ZLIB_BEST_COMPRESSION)");
    reset();
}

// Closes a file that is still open, which for a written one includes the rename, but the result is
// lost. Callers that need to know must call close themselves.
DEV_ARCHIVE::~DEV_ARCHIVE() {
    close(false);
}

void DEV_ARCHIVE::reset_output_buffer() {
    m_compressor.next_out = m_output_buffer;
    m_compressor.avail_out = COMPRESSED_BUFFER_SIZE;
}

// Wipes zlib's pointer to its own state, so an active stream must be ended first or its memory
// leaks. The allocators are set again here because zlib takes them from the record when it is
// initialised.
void DEV_ARCHIVE::reset_stream_record() {
    m_compressor = z_stream{};
    reset_output_buffer();
    m_compressor.zalloc = &DEV_ARCHIVE::zalloc;
    m_compressor.zfree = &DEV_ARCHIVE::zfree;
    m_compressor.opaque = nullptr;
}

// Only sets fields: the file streams must be closed and zlib ended before, as close does. The
// compression level is left as it is.
void DEV_ARCHIVE::reset() {
    m_io_type = CLOSED;
    m_read_position = 0;
    m_end_of_data = false;
    m_write_failed = false;
    m_zlib_active = false;
    m_finished = false;
    m_text_bytes = 0;
    m_path = FIO_PATH();
    m_replaced_path.clear();
    m_partial_path.clear();
    m_plain_position = 0;
    m_plain_end = 0;
    reset_stream_record();
}

void* DEV_ARCHIVE::zalloc(void*, unsigned items, unsigned size) {
    // Widened before multiplying: 65536 items of 65536 bytes would wrap to 0 in 32 bits.
    return mem_malloc_wrapper(static_cast<std::size_t>(items) * size, mem_this_module());
}

void DEV_ARCHIVE::zfree(void*, void* address) {
    if (address != nullptr)
        mem_free_wrapper(address);
}

bool DEV_ARCHIVE::open(FIO_PATH const& path, IO_TYPE type) {
    DEV_CHECK_MSG(m_io_type == CLOSED, "DEV_ARCHIVE is already openned. Please call close().");
    // Set before anything can fail, so the object counts as open even when this call returns
    // false, and needs a close before the next open.
    m_io_type = type;
    m_path = path;
    m_open_time = std::time(nullptr);
    if (type != READ && type != WRITE)
        DEV_FATAL("Illegal io type encounter.");

    if (type == WRITE) {
        m_replaced_path = replaced_file(m_path.fullpath());
        m_partial_path = m_replaced_path + ".partial";
        // The target itself is not touched while writing; it keeps its old content until close.
        m_output.open(m_partial_path, std::ios::out | std::ios::binary | std::ios::trunc);
        m_write_failed = !m_output.is_open();
        if (compressed()) {
            m_compressor.next_in = nullptr;
            m_compressor.avail_in = 0;
            reset_output_buffer();
            m_zlib_active = zlib_deflateInit(&m_compressor, m_compression_level) == Z_OK;
            if (!m_zlib_active)
                m_write_failed = true;
        }
        return !m_write_failed;
    }

    std::string const full_path = m_path.fullpath();
    // The failbit makes good() answer false for a caller that ignores the result.
    if (!FIO_FILE_SYSTEM::exists(full_path)) {
        dev_msg_debug("File %s does not exist.", full_path.c_str());
        m_input.setstate(std::ios::failbit);
        return false;
    }
    m_end_of_data = false;
    // The check uses the same zlib record and input buffer as the reading below, so it must be
    // finished before they are filled. For inflating, the level serves only to tell a compressed
    // file from a plain one.
    m_compression_level = is_file_compressed(path) ? ZLIB_BEST_COMPRESSION : ZLIB_NO_COMPRESSION;
    m_input.open(full_path, std::ios::in | std::ios::binary);
    if (!compressed() || !m_input.good())
        return true;

    m_compressor.next_in = m_input_buffer;
    m_compressor.avail_in = static_cast<uInt>(read_chunk(m_input));
    reset_output_buffer();
    m_zlib_active = zlib_inflateInit(&m_compressor) == Z_OK;
    // The call still returns true. The first character asked for then ends in the fatal error of
    // refill, because no zlib stream is active.
    if (!m_zlib_active)
        dev_msg_debug("zlib_inflateInit() failed.");
    return true;
}

std::streamsize DEV_ARCHIVE::read_chunk(std::ifstream& input) {
    // A chunk shorter than the buffer sets eofbit and failbit together, though its bytes are good;
    // good() and eof() allow for that.
    input.read(reinterpret_cast<char*>(m_input_buffer), COMPRESSED_BUFFER_SIZE);
    return input.gcount();
}

// Decides by trying: the first inflated byte means yes, a zlib error means no. "Hello" fails at
// once, as its first two bytes, 0x4865 = 18533, are no multiple of 31, which a zlib header must
// be. An empty file counts as compressed, and refill accepts it as one without data.
bool DEV_ARCHIVE::is_file_compressed(FIO_PATH const& path) {
    std::ifstream input(path.fullpath(), std::ios::in | std::ios::binary);
    if (!input.is_open())
        return false;

    reset_stream_record();
    m_compressor.next_in = m_input_buffer;
    m_compressor.avail_in = static_cast<uInt>(read_chunk(input));
    // One byte is never a zlib stream, which needs two for its header alone; taking it for one would lose it.
    if (m_compressor.avail_in == 1 && input.eof())
        return false;
    if (zlib_inflateInit(&m_compressor) != Z_OK) {
        dev_msg_debug("zlib_inflateInit() failed.");
        reset_stream_record();
        return false;
    }

    bool answer = false;
    int result = Z_OK;
    for (;;) {
        // The result is looked at before the input, so an error in the last bytes still means no.
        // A stream that ends without giving a byte is a compressed empty text and means yes.
        if (result != Z_OK) {
            answer = result == Z_STREAM_END;
            break;
        }
        if (m_compressor.avail_in == 0 || produced() > 0) {
            answer = true;
            break;
        }
        result = zlib_inflate(&m_compressor, Z_SYNC_FLUSH);
        if (m_compressor.avail_in == 0 && !input.eof()) {
            m_compressor.next_in = m_input_buffer;
            m_compressor.avail_in = static_cast<uInt>(read_chunk(input));
        }
    }
    zlib_inflateEnd(&m_compressor);
    reset_stream_record();
    return answer;
}

// The buffer is emptied even when no file is open, so that deflating can go on and close reports
// the failure.
void DEV_ARCHIVE::write_output_buffer() {
    if (m_output.is_open())
        m_output.write(reinterpret_cast<char const*>(m_output_buffer), produced());
    reset_output_buffer();
}

void DEV_ARCHIVE::write_text(char const* text, std::size_t size) {
    m_text_bytes += size;
    if (!compressed()) {
        if (m_output.is_open())
            m_output.write(text, static_cast<std::streamsize>(size));
        return;
    }
    if (!m_zlib_active)
        return;
    // zlib declares its input as not const but only reads it.
    m_compressor.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text));
    m_compressor.avail_in = static_cast<uInt>(size);
    // One call may stop because the output buffer is full while text is left. Writing the buffer
    // out makes room, and the loop goes on with the rest.
    while (m_compressor.avail_in > 0) {
        int const result = zlib_deflate(&m_compressor, Z_NO_FLUSH);
        if (result != Z_OK) {
            // Nothing more will be taken; what is left of the text is lost, and close says so.
            m_write_failed = true;
            break;
        }
        if (m_compressor.avail_out == 0)
            write_output_buffer();
    }
    if (m_compressor.avail_out == 0)
        write_output_buffer();
    // The text belongs to the caller and may be gone or moved after this call, so the record must
    // not keep pointing to it.
    m_compressor.next_in = nullptr;
    m_compressor.avail_in = 0;
}

void DEV_ARCHIVE::sprintf(char const* format, ...) {
    DEV_CHECK(DEV_ARCHIVE::WRITE == m_io_type);
    if (m_format_buffer.size() < 256)
        m_format_buffer.resize(256);
    va_list arguments;
    va_start(arguments, format);
    va_list again;
    // The first vsnprintf uses up its argument list, so a second attempt needs a copy.
    va_copy(again, arguments);
    int size = std::vsnprintf(m_format_buffer.data(), m_format_buffer.size(), format, arguments);
    va_end(arguments);
    // The size excludes the terminating zero: with 256 bytes, a text of 255 fits, while one of 256
    // makes the buffer grow to 257 and is formatted again. The buffer keeps its size for later
    // calls.
    if (size >= 0 && static_cast<std::size_t>(size) >= m_format_buffer.size()) {
        m_format_buffer.resize(static_cast<std::size_t>(size) + 1);
        size = std::vsnprintf(m_format_buffer.data(), m_format_buffer.size(), format, again);
    }
    va_end(again);
    if (size < 0) {
        m_write_failed = true;
        return;
    }
    write_text(m_format_buffer.data(), static_cast<std::size_t>(size));
}

// Ends the zlib stream and does not just push out what is waiting, so no text may follow it in a
// compressed file. m_finished makes a second call, such as the one from close, do nothing. In a
// plain file it has no effect.
void DEV_ARCHIVE::flush() {
    DEV_CHECK(DEV_ARCHIVE::WRITE == m_io_type);
    if (!compressed() || !m_zlib_active || m_finished)
        return;
    write_output_buffer();
    for (;;) {
        int const result = zlib_deflate(&m_compressor, Z_FINISH);
        write_output_buffer();
        if (result == Z_STREAM_END)
            break;
        // Z_OK and Z_BUF_ERROR mean that zlib has more to give and needs room, which the emptied
        // buffer provides in the next round.
        if (result != Z_OK && result != Z_BUF_ERROR) {
            m_write_failed = true;
            break;
        }
    }
    m_finished = true;
}

bool DEV_ARCHIVE::close(bool quiet) {
    bool succeeded = true;
    double const seconds = std::difftime(std::time(nullptr), m_open_time);
    // Copied now because reset clears m_path.
    std::string const full_path = m_path.fullpath();
    switch (m_io_type) {
    case CLOSED: return true;
    case WRITE: {
        // Must come before the file is closed, as it writes the last compressed bytes.
        flush();
        if (m_output.is_open()) {
            m_output.close();
            // Error bits of earlier writes stay set in the stream, so this one test also catches a
            // disk that filled up midway.
            if (m_output.fail())
                m_write_failed = true;
        }
        // zlib also reports an error here when the stream was dropped before its end, so an
        // unfinished stream counts as a failed write.
        if (m_zlib_active && zlib_deflateEnd(&m_compressor) != Z_OK)
            m_write_failed = true;
        if (!quiet) {
            if (compressed())
                dev_msg_debug("Spent %.0f secs writing \"%s\": %d bytes (%d compressed) (%1.1fx compression)",
                              seconds, full_path.c_str(), static_cast<int>(m_text_bytes),
                              static_cast<int>(m_compressor.total_out),
                              ratio(m_text_bytes, m_compressor.total_out));
            else
                dev_msg_debug("Spent %.0f secs writing \"%s\"", seconds, full_path.c_str());
        }
        // Comes after the stream is closed, so that the complete file is what takes the target's
        // place.
        if (!m_write_failed && std::rename(m_partial_path.c_str(), m_replaced_path.c_str()) != 0)
            m_write_failed = true;
        if (m_write_failed) {
            std::remove(m_partial_path.c_str());
            dev_msg_debug("Could not write \"%s\"; it keeps what it held before.", full_path.c_str());
            succeeded = false;
        }
        m_output.clear();
        break;
    }
    case READ:
        m_input.close();
        // In reading, zlib's output is the text and its input the compressed bytes, so the totals
        // swap roles against the writing case.
        if (compressed() && m_zlib_active) {
            zlib_inflateEnd(&m_compressor);
            if (!quiet)
                dev_msg_debug("Spent %.0f secs reading \"%s\": %d bytes (%d compressed) (%1.1fx compression)",
                              seconds, full_path.c_str(), static_cast<int>(m_compressor.total_out),
                              static_cast<int>(m_compressor.total_in),
                              ratio(m_compressor.total_out, m_compressor.total_in));
        } else if (!quiet) {
            dev_msg_debug("Spent %.0f secs reading \"%s\"", seconds, full_path.c_str());
        }
        // Removes the error bits left by reading to the end or by a missing file, which would
        // otherwise stay for the next open.
        m_input.clear();
        break;
    default: DEV_FATAL("Illegal io type encounter.");
    }
    // Last, because the messages above still need the totals in the zlib record.
    reset();
    return succeeded;
}

// Discards the output buffer, so it may run only when all of it has been taken. Inflates until at
// least one byte comes out or the stream ends or fails.
void DEV_ARCHIVE::refill() {
    reset_output_buffer();
    m_read_position = 0;
    int result = Z_OK;
    for (;;) {
        // A call can succeed without output, for instance when it got no further than the header,
        // so success alone does not end the loop.
        if (produced() > 0) {
            result = Z_OK;
            break;
        }
        result = m_zlib_active ? zlib_inflate(&m_compressor, Z_SYNC_FLUSH) : Z_STREAM_ERROR;
        // Refilled as soon as it is used up, so an empty input after this point means that the
        // file has no more.
        if (m_compressor.avail_in == 0 && !m_input.eof()) {
            m_compressor.next_in = m_input_buffer;
            m_compressor.avail_in = static_cast<uInt>(read_chunk(m_input));
        }
        if (result != Z_OK)
            break;
    }
    // The last bytes may arrive together with the end of the stream, so this flag alone does not
    // mean that the text has been read; eof() also checks the read position.
    m_end_of_data = result < 0 || result == Z_STREAM_END;
    if (result >= 0)
        return;
    bool const no_data = result == Z_BUF_ERROR && m_compressor.avail_in == 0 && produced() == 0;
    // The input ran out before the end of the stream. Only an empty file may do that; anything else is a
    // truncated file.
    if (no_data && m_compressor.total_in == 0) {
        dev_msg_debug("zlib_inflat() normal cond to indicate no data.");
        return;
    }
    dev_msg_debug("zlib_inflate() returned error: %d", result);
    DEV_FATAL("encounter error.");
}

/// Reads the next block of a plain file. The stream's state changes only when a character is asked for at the
/// end of the file, as if the file were read one character at a time.
bool DEV_ARCHIVE::refill_plain() {
    if (m_plain_buffer.empty())
        m_plain_buffer.resize(PLAIN_BUFFER_SIZE);
    m_plain_position = 0;
    // A negative count would turn into a huge size, so it is taken as 0, as is a file that is not
    // open.
    m_plain_end = m_input.is_open()
                      ? static_cast<std::size_t>(std::max<std::streamsize>(
                            m_input.rdbuf()->sgetn(m_plain_buffer.data(), PLAIN_BUFFER_SIZE), 0))
                      : 0;
    return m_plain_end > 0;
}

// At the end of the text the result is false; c then stays as it was for a plain file and becomes
// 0xFF for a compressed one.
bool DEV_ARCHIVE::take(char& c) {
    if (!compressed()) {
        if (m_plain_position == m_plain_end && !refill_plain()) {
            m_input.setstate(std::ios::eofbit | std::ios::failbit);
            return false;
        }
        c = m_plain_buffer[m_plain_position++];
        return true;
    }
    DEV_CHECK_MSG(m_compressor.avail_out <= DEV_ARCHIVE::COMPRESSED_BUFFER_SIZE,
                  "m_compressor.avail_out <= DEV_ARCHIVE::COMPRESSED_BUFFER_SIZE");
    // A refill can come back empty at the end of the stream, hence the second test below.
    if (m_read_position == produced())
        refill();
    if (m_read_position < produced()) {
        c = static_cast<char>(m_output_buffer[m_read_position++]);
        return true;
    }
    c = static_cast<char>(0xFF);
    return false;
}

// Does not tell whether a character was delivered; the caller has to ask good() or eof().
DEV_ARCHIVE& DEV_ARCHIVE::get(char& c) {
    take(c);
    return *this;
}

bool DEV_ARCHIVE::eof() {
    if (m_io_type == WRITE)
        DEV_FATAL("Illega call to eof() for write operation.");
    if (m_io_type != READ)
        DEV_FATAL("Illegal io type encounter.");
    if (!compressed())
        return m_input.eof();
    // The file is at its end as soon as the last chunk is loaded, which for a small file happens
    // in open. The text has ended only when that chunk is inflated and its output taken as well.
    return m_input.eof() && m_compressor.avail_in == 0 && m_read_position >= produced() && m_end_of_data;
}

bool DEV_ARCHIVE::good() {
    if (m_io_type == WRITE)
        DEV_FATAL("Illega call to good() for write operation.");
    if (m_io_type != READ)
        DEV_FATAL("Illegal io type encounter.");
    auto const state = m_input.rdstate();
    if (!compressed())
        return state == std::ios::goodbit;
    if (state == std::ios::goodbit)
        return true;
    // With a compressed file, eofbit is normal while text is still waiting. A failure without it,
    // such as the one open sets for a missing file, is a real one.
    if ((state & std::ios::badbit) != 0 || (state & std::ios::eofbit) == 0)
        return false;
    return !eof();
}

// True means that the delimiter was found. With "a\nb" the first call gives "a" and true, the
// second "b" and false, so a caller must look at the line even after false.
bool DEV_ARCHIVE::getline(std::string* line, int delimiter, bool keep_delimiter) {
    line->clear();
    if (!good())
        return false;
    char const end_of_line = static_cast<char>(delimiter);
    // Only a plain file drops a carriage return, and only from lines that a line feed ends.
    bool const carriage_returns = !compressed() && end_of_line == '\n';
    for (;;) {
        // The text delivered and not yet taken, as a window into the plain or the inflated buffer.
        char const* window = nullptr;
        std::size_t size = 0;
        if (!compressed()) {
            window = m_plain_buffer.empty() ? nullptr : m_plain_buffer.data() + m_plain_position;
            size = m_plain_end - m_plain_position;
        } else {
            window = reinterpret_cast<char const*>(m_output_buffer) + m_read_position;
            size = m_read_position < produced() ? produced() - m_read_position : 0;
        }
        // Nothing is buffered, so take fetches the next block and gives its first character, which
        // follows the same rules as the window below. The rest of that block is the window of the
        // next round.
        if (size == 0) {
            char c = 0;
            if (!take(c))
                return false;
            if (c == end_of_line) {
                if (keep_delimiter)
                    line->push_back(c);
                return true;
            }
            if (c == '\r' && carriage_returns) {
                if (end_carriage_return(keep_delimiter, line))
                    return true;
                continue;
            }
            line->push_back(c);
            continue;
        }
        auto const* const delimiter_at = static_cast<char const*>(std::memchr(window, end_of_line, size));
        std::size_t stop = delimiter_at ? static_cast<std::size_t>(delimiter_at - window) : size;
        if (carriage_returns)
            if (auto const* const return_at = static_cast<char const*>(std::memchr(window, '\r', stop)))
                stop = static_cast<std::size_t>(return_at - window);
        line->append(window, stop);
        bool const found = stop < size;
        std::size_t const taken = stop + (found ? 1 : 0);
        // The position moves before end_carriage_return is called, because that reads on from it
        // and may load a new block over the window.
        if (compressed())
            m_read_position += static_cast<unsigned>(taken);
        else
            m_plain_position += taken;
        if (!found)
            continue;
        if (window[stop] == end_of_line) {
            if (keep_delimiter)
                line->push_back(end_of_line);
            return true;
        }
        if (end_carriage_return(keep_delimiter, line))
            return true;
    }
}

/// After a carriage return in a plain file: a line feed that follows ends the line with it; a lone one is
/// dropped.
bool DEV_ARCHIVE::end_carriage_return(bool keep_delimiter, std::string* line) {
    // The carriage return may be the last byte of a block; loading the next one here keeps a pair
    // split between two blocks a single line end.
    if (m_plain_position == m_plain_end && !refill_plain())
        return false;
    // The other character stays unread for the next round, so "a\rb\n" gives the line "ab".
    if (m_plain_buffer[m_plain_position] != '\n')
        return false;
    ++m_plain_position;
    if (keep_delimiter)
        line->push_back('\n');
    return true;
}

// Unlike DEV_ARCHIVE::getline, it keeps the delimiter in the line and also returns true for a last
// line without one; false means that nothing was left to read.
bool dev_getline(std::string& line, std::FILE* file, int delimiter) {
    line.clear();
    bool read_any = false;
    // An int, so that a byte of 0xFF is not mistaken for EOF.
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
        read_any = true;
        line.push_back(static_cast<char>(c));
        if (c == delimiter)
            break;
    }
    return read_any;
}
