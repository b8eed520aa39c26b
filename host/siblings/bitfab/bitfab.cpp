// bitfab keeps both records of a device in one text file, a line each:
//
//     die <device> <frame> <frame> ...
//     dirt <frame> <frame> ...
//
// Frames are hexadecimal. Writing one record keeps the other as the file held it, and the file is replaced
// only once the new text is complete.

#include "host/siblings/bitfab/asmdb_records.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#define BITFAB_API extern "C" __attribute__((visibility("default")))

namespace {

int s_live_records = 0;

/// The line of the file that begins with `kind` and a space, without them; none when there is none.
bool find_line(std::string const& path, std::string const& kind, std::string& rest) {
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        if (line.starts_with(kind + " ")) {
            rest = line.substr(kind.size() + 1);
            return true;
        }
    }
    return false;
}

bool read_frames(std::istringstream& words, std::vector<std::uint32_t>& frames) {
    for (std::string word; words >> word;) {
        std::size_t used = 0;
        unsigned long frame = 0;
        try {
            frame = std::stoul(word, &used, 16);
        } catch (...) {
            return false;
        }
        if (used != word.size() || frame > 0xFFFFFFFFul)
            return false;
        frames.push_back(static_cast<std::uint32_t>(frame));
    }
    return true;
}

std::string frames_text(std::vector<std::uint32_t> const& frames) {
    std::string text;
    char word[16];
    for (std::uint32_t const frame : frames) {
        std::snprintf(word, sizeof word, " %x", frame);
        text += word;
    }
    return text;
}

/// Puts `line` in place of the file's line of that kind.
bool replace_line(std::string const& path, std::string const& kind, std::string const& line) {
    std::string kept;
    {
        std::ifstream file(path);
        for (std::string old; std::getline(file, old);)
            if (!old.starts_with(kind + " "))
                kept += old + "\n";
    }
    std::string const partial = path + ".partial";
    {
        std::ofstream out(partial, std::ios::trunc);
        out << kept << line << "\n";
        if (!out.flush())
            return false;
    }
    return std::rename(partial.c_str(), path.c_str()) == 0;
}

} // namespace

/// Records read minus records deleted, so that tests see every record freed through bitfab.
BITFAB_API int asmdb_live_records() {
    return s_live_records;
}

BITFAB_API ASMDB_DIE* asmdb_pdb_read_die(std::string const& path) {
    std::string rest;
    if (!find_line(path, "die", rest))
        return nullptr;
    std::istringstream words(rest);
    auto die = new ASMDB_DIE;
    if (!(words >> die->m_device) || !read_frames(words, die->m_frames)) {
        delete die;
        return nullptr;
    }
    ++s_live_records;
    return die;
}

BITFAB_API ASMDB_DIRT* asmdb_pdb_read_dirt(std::string const& path) {
    std::string rest;
    if (!find_line(path, "dirt", rest))
        return nullptr;
    std::istringstream words(rest);
    auto dirt = new ASMDB_DIRT;
    if (!read_frames(words, dirt->m_changed_frames)) {
        delete dirt;
        return nullptr;
    }
    ++s_live_records;
    return dirt;
}

/// The level does not matter to this text form; it is refused only outside zlib's range. A device name must
/// be one word, or it would not read back.
BITFAB_API bool asmdb_pdb_write_die(ASMDB_DIE const* die, std::string const& path, int level) {
    if (level < 0 || level > 9 || die->m_device.empty() ||
        die->m_device.find_first_of(" \t\n") != std::string::npos)
        return false;
    return replace_line(path, "die", "die " + die->m_device + frames_text(die->m_frames));
}

BITFAB_API bool asmdb_pdb_write_dirt(ASMDB_DIRT const* dirt, std::string const& path, int level) {
    if (level < 0 || level > 9)
        return false;
    return replace_line(path, "dirt", "dirt" + frames_text(dirt->m_changed_frames));
}

BITFAB_API void asmdb_delete_die(ASMDB_DIE* die) {
    --s_live_records;
    delete die;
}

BITFAB_API void asmdb_delete_dirt(ASMDB_DIRT* dirt) {
    --s_live_records;
    delete dirt;
}
