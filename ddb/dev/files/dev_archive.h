// The one file stream of the device library's text data files.
//
// Readers pull lines out of it, writers format text into it. A file is plain text or a zlib stream of that
// text: a writer chooses by its compression level, a reader never chooses, since opening finds out whether
// the file is compressed and reading inflates on the fly. Both zlib buffers hold 1024 bytes, the file is read
// in chunks of that size, and zlib's memory comes from the memory tracker.
//
// A write goes to a neighbour of the file, which takes the file's name only when the whole text is out, so a
// failed write never leaves half a file in place of a good one. A path that is a symbolic link is written
// through, as any file write would be: its target is replaced, and the link stays. Every failure of a write
// is reported, by `open` when the file cannot be created and by `close` for everything.
#pragma once

#include "ddb/dev/dev_module.h"
#include "host/core/fio_path.h"
#include "host/core/mem_containers.h"
#include "host/core/zlib_names.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>

class DEV_API DEV_ARCHIVE {
public:
    enum IO_TYPE : int { CLOSED = 0, READ = 1, WRITE = 2 };

    static constexpr unsigned COMPRESSED_BUFFER_SIZE = 1024;

    /// A closed stream. Readers pass 0; writers pass the level that they were given, 0 for plain text or 1
    /// to 9. A level outside 0 to 9 is a fatal internal error.
    explicit DEV_ARCHIVE(int compression_level);

    /// Closes an open stream as `close(false)` does.
    ~DEV_ARCHIVE();

    DEV_ARCHIVE(DEV_ARCHIVE const&) = delete;
    DEV_ARCHIVE& operator=(DEV_ARCHIVE const&) = delete;

    /// Opens the file for READ or WRITE. Opening a stream that is open is a fatal internal error.
    ///
    /// READ: false when the file does not exist; the stream stays in READ mode, with `good()` false, until
    /// `close`. Otherwise the compression level becomes 9 for a compressed file and 0 for a plain one.
    /// WRITE: false when the file cannot be created; the stream stays in WRITE mode until `close`, which
    /// then reports the failure too.
    bool open(FIO_PATH const& path, IO_TYPE type);

    /// Finishes and closes the file, and comes back to the closed state; logs the time spent unless `quiet`.
    /// After a WRITE, false when anything of it failed (creating the file, a write, a deflate call or the
    /// close), and the path is logged; the file then keeps what it held before. True otherwise.
    bool close(bool quiet);

    /// Formats printf-style and appends the text to the file. WRITE only.
    void sprintf(char const* format, ...) HOST_PRINTF(2, 3);

    /// Writes out the pending compressed output and finishes the zlib stream; `close` calls it. WRITE only;
    /// no text may follow.
    void flush();

    /// The next line, without its delimiter unless `keep_delimiter`. True only when the delimiter was read:
    /// a last line without one comes back with false, its text in `line`. In a plain file a '\r' before a
    /// '\n' delimiter ends the line with it, and a lone '\r' is dropped; in a compressed one it stays.
    bool getline(std::string* line, int delimiter, bool keep_delimiter);

    /// One character of the text into `c`. At the end of the text none is delivered: `c` stays as it was in
    /// a plain file and becomes 0xFF in a compressed one. A compressed file that is corrupt or ends before
    /// its zlib stream does is a fatal error: half a file never passes for a whole one.
    DEV_ARCHIVE& get(char& c);

    /// READ only: the whole text has been delivered.
    bool eof();

    /// READ only: text may still be read. False after a READ open of a missing file.
    bool good();

    /// Whether the file holds a zlib stream: trial inflation of 1024-byte chunks until it produces output,
    /// reaches the end of the stream or fails. An empty file counts as compressed, a one-byte file and a
    /// file that cannot be opened as plain.
    bool is_file_compressed(FIO_PATH const& path);

    /// zlib's allocation callbacks, through the device library's memory tracker.
    static void* zalloc(void* opaque, unsigned items, unsigned size);
    static void zfree(void* opaque, void* address);

    int get_compression_level() const { return m_compression_level; }
    IO_TYPE get_io_type() const { return m_io_type; }

private:
    bool compressed() const { return m_compression_level != ZLIB_NO_COMPRESSION; }
    unsigned produced() const { return COMPRESSED_BUFFER_SIZE - m_compressor.avail_out; }
    void reset_output_buffer();
    void reset_stream_record();
    std::streamsize read_chunk(std::ifstream& input);
    void write_output_buffer();
    void write_text(char const* text, std::size_t size);
    bool take(char& c);
    bool refill_plain();
    bool end_carriage_return(bool keep_delimiter, std::string* line);
    void refill();
    void reset();

    int m_compression_level;
    IO_TYPE m_io_type = CLOSED;
    unsigned m_read_position = 0;
    bool m_end_of_data = false;
    /// Set by any failure of a write, creation included; reported by `close`.
    bool m_write_failed = false;
    /// The zlib stream was initialised and is still to be ended.
    bool m_zlib_active = false;
    bool m_finished = false;
    std::size_t m_text_bytes = 0;
    std::ofstream m_output;
    std::ifstream m_input;
    std::time_t m_open_time = 0;
    unsigned char m_output_buffer[COMPRESSED_BUFFER_SIZE];
    unsigned char m_input_buffer[COMPRESSED_BUFFER_SIZE];
    /// What a plain read has taken from the file and not yet delivered.
    static constexpr std::size_t PLAIN_BUFFER_SIZE = 64 * 1024;
    MEM_VECTOR<char> m_plain_buffer;
    std::size_t m_plain_position = 0;
    std::size_t m_plain_end = 0;
    std::string m_format_buffer;
    z_stream m_compressor;
    FIO_PATH m_path;
    /// The file that a WRITE replaces: the path, or the target of the link that the path is.
    std::string m_replaced_path;
    /// Where a WRITE puts the text until `close` gives it the replaced file's name.
    std::string m_partial_path;
};

/// The next line of `file`, its delimiter included, with no '\r' handling. True when at least one character
/// was read.
DEV_API bool dev_getline(std::string& line, std::FILE* file, int delimiter);
