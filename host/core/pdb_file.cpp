#include "host/core/pdb_file.h"

#include "host/core/mem_manager.h"

#include <lzma.h>

#include <algorithm>
#include <memory>

namespace {

constexpr std::string_view MAGIC = "HOSTPDB1";
constexpr int MAX_LEVEL = 9;

using CHECKSUM = std::uint64_t;

std::uint8_t const* as_bytes(char const* text) {
    return reinterpret_cast<std::uint8_t const*>(text);
}

std::uint8_t* as_bytes(char* text) {
    return reinterpret_cast<std::uint8_t*>(text);
}

CHECKSUM checksum_of(std::string_view bytes) {
    return lzma_crc64(as_bytes(bytes.data()), bytes.size(), 0);
}

template <class T>
void put(std::string& bytes, T number) {
    bytes.append(reinterpret_cast<char const*>(&number), sizeof number);
}

std::string_view take(std::string_view& bytes, std::size_t count) {
    if (bytes.size() < count)
        throw PDB_FILE::ERROR("the file is truncated");
    auto const taken = bytes.substr(0, count);
    bytes.remove_prefix(count);
    return taken;
}

template <class T>
T take(std::string_view& bytes) {
    T number;
    std::memcpy(&number, take(bytes, sizeof number).data(), sizeof number);
    return number;
}

/// The payload compressed. Its pieces are joined first, into a buffer of their exact size, as the encoder
/// takes one buffer; the output buffer is booked to the tracker at the size of the worst case but left
/// untouched, so that only the pages that it fills take memory.
std::string compressed(std::span<std::string const> payload, std::uint64_t plain_size, int level) {
    lzma_options_lzma options;
    if (level < 0 || level > MAX_LEVEL || lzma_lzma_preset(&options, static_cast<std::uint32_t>(level)))
        throw PDB_FILE::ERROR("there is no compression level " + std::to_string(level));
    std::string joined;
    std::string_view plain;
    if (payload.size() == 1) {
        plain = payload.front();
    } else {
        joined.reserve(static_cast<std::size_t>(plain_size));
        for (std::string const& piece : payload)
            joined += piece;
        plain = joined;
    }
    // A dictionary larger than the data finds nothing more, and level 9 would claim 700 MiB for it.
    options.dict_size = static_cast<std::uint32_t>(
        std::clamp<std::size_t>(plain.size(), LZMA_DICT_SIZE_MIN, options.dict_size));
    lzma_filter filters[] = {{LZMA_FILTER_LZMA2, &options}, {LZMA_VLI_UNKNOWN, nullptr}};

    std::size_t const bound = lzma_stream_buffer_bound(plain.size());
    std::unique_ptr<void, void (*)(void*)> const out(mem_new_wrapper(bound, mem_this_module(), __FILE__),
                                                     mem_free_wrapper);
    std::size_t size = 0;
    if (lzma_stream_buffer_encode(filters, LZMA_CHECK_NONE, nullptr, as_bytes(plain.data()), plain.size(),
                                  static_cast<std::uint8_t*>(out.get()), &size, bound) != LZMA_OK)
        throw PDB_FILE::ERROR("compression failed");
    return {reinterpret_cast<char const*>(out.get()), size};
}

std::string decompress(std::string_view stored, std::uint64_t plain_size) {
    // LZMA2 cannot shrink data by more than about 7000 to 1, so a larger size is not believed.
    constexpr std::uint64_t best_ratio = 8192;
    if (plain_size / best_ratio > stored.size())
        throw PDB_FILE::ERROR("the payload has the wrong size");

    lzma_stream stream = LZMA_STREAM_INIT;
    if (lzma_stream_decoder(&stream, UINT64_MAX, 0) != LZMA_OK)
        throw PDB_FILE::ERROR("the decoder cannot start");
    std::unique_ptr<lzma_stream, void (*)(lzma_stream*)> const decoder(&stream, lzma_end);
    stream.next_in = as_bytes(stored.data());
    stream.avail_in = stored.size();

    // The buffer grows with what is really decoded, so a stated size that the data do not bear out costs no
    // more memory than a few times the file. One byte more than stated shows a payload that is too long.
    std::size_t const first_piece = std::max(std::size_t{1} << 20, 32 * stored.size());
    std::uint64_t const limit = plain_size + 1;
    std::string plain;
    lzma_ret result = LZMA_OK;
    while (result == LZMA_OK) {
        if (stream.avail_out == 0) {
            std::size_t const done = plain.size();
            if (done == limit)
                break;
            auto const piece =
                static_cast<std::size_t>(std::min<std::uint64_t>(limit - done, std::max(first_piece, done)));
            plain.resize(done + piece);
            stream.next_out = as_bytes(plain.data()) + done;
            stream.avail_out = piece;
        }
        result = lzma_code(&stream, LZMA_FINISH);
    }
    if (result != LZMA_STREAM_END || stream.total_out != plain_size || stream.total_in != stored.size())
        throw PDB_FILE::ERROR("the compressed payload is damaged");
    plain.resize(plain_size);
    return plain;
}

/// What lies between the magic word and the checksum, once both are found right.
std::string_view verified_contents(std::string_view bytes) {
    std::string_view rest = bytes;
    if (take(rest, MAGIC.size()) != MAGIC)
        throw PDB_FILE::ERROR("it is no archive");
    auto const contents = take(rest, std::max(rest.size(), sizeof(CHECKSUM)) - sizeof(CHECKSUM));
    if (take<CHECKSUM>(rest) != checksum_of(bytes.substr(0, MAGIC.size() + contents.size())))
        throw PDB_FILE::ERROR("the file is damaged or truncated");
    return contents;
}

} // namespace

std::vector<std::string_view> PDB_FILE::BYTES::pieces() const {
    std::vector<std::string_view> pieces{m_head};
    if (m_plain.empty())
        pieces.push_back(m_compressed);
    pieces.insert(pieces.end(), m_plain.begin(), m_plain.end());
    pieces.push_back(m_checksum);
    return pieces;
}

std::string PDB_FILE::encode(int level, CLW_COMPRESSION_TYPE compression) const {
    BYTES const bytes = encode(level, compression, std::span(&m_payload, 1));
    std::string file;
    for (std::string_view const piece : bytes.pieces())
        file += piece;
    return file;
}

PDB_FILE::BYTES PDB_FILE::encode(int level, CLW_COMPRESSION_TYPE compression,
                                 std::span<std::string const> payload) const {
    BYTES bytes{.m_head = std::string(MAGIC)};
    std::string& head = bytes.m_head;
    put(head, m_segment_info);
    put(head, static_cast<std::uint8_t>(compression));
    put(head, static_cast<std::uint16_t>(m_classes.size()));
    for (auto const& [name, layout_hash] : m_classes) {
        put(head, layout_hash);
        put(head, static_cast<std::uint16_t>(name.size()));
        head += name;
    }
    std::uint64_t plain_size = 0;
    for (std::string const& piece : payload)
        plain_size += piece.size();
    put(head, plain_size);

    if (compression == CLW_COMPRESSION_LZMA2)
        bytes.m_compressed = compressed(payload, plain_size, level);
    else if (compression == CLW_COMPRESSION_NONE)
        bytes.m_plain = payload;
    else
        throw ERROR("unknown compression type");

    CHECKSUM checksum = 0;
    for (std::string_view const piece : bytes.pieces())
        checksum = lzma_crc64(as_bytes(piece.data()), piece.size(), checksum);
    put(bytes.m_checksum, checksum);
    return bytes;
}

PDB_FILE PDB_FILE::decode(std::string bytes) {
    std::string_view rest = verified_contents(bytes);
    PDB_FILE file{.m_segment_info = take<PDB_SEGMENT_INFO>(rest)};
    int const compression = take<std::uint8_t>(rest);
    file.m_classes.resize(take<std::uint16_t>(rest));
    for (auto& [name, layout_hash] : file.m_classes) {
        layout_hash = take<std::uint32_t>(rest);
        name = take(rest, take<std::uint16_t>(rest));
    }
    auto const plain_size = take<std::uint64_t>(rest);

    if (compression == CLW_COMPRESSION_LZMA2) {
        file.m_payload = decompress(rest, plain_size);
    } else if (compression != CLW_COMPRESSION_NONE) {
        throw ERROR("unknown compression type");
    } else if (rest.size() != plain_size) {
        throw ERROR("the payload has the wrong size");
    } else {
        bytes.erase(0, static_cast<std::size_t>(rest.data() - bytes.data())).resize(plain_size);
        file.m_payload = std::move(bytes);
    }
    return file;
}
