#include "host/design/vsym.h"

#include "h/pdb_stl_sys.h"
#include "host/core/pdb_segment.h"

#include <deque>
#include <unordered_map>

namespace {

/// Handle 0 is the null symbol; handle h names m_names[h - 1].
struct SYMBOL_TABLE {
    struct NAME {
        std::uint32_t m_namespace;
        std::string m_text;
    };

    struct KEY {
        std::uint32_t m_namespace;
        std::string_view m_text;
        bool operator==(KEY const&) const = default;
    };

    struct KEY_HASH {
        std::size_t operator()(KEY const& key) const noexcept {
            return std::hash<std::string_view>{}(key.m_text) * 31 + key.m_namespace;
        }
    };

    /// A deque keeps its elements in place, so the keys may view their texts.
    std::deque<NAME> m_names;
    std::unordered_map<KEY, std::uint32_t, KEY_HASH> m_handles;

    std::uint32_t find(std::uint32_t name_space, std::string_view text) const {
        auto const found = m_handles.find({name_space, text});
        return found == m_handles.end() ? 0 : found->second;
    }

    std::uint32_t use(std::uint32_t name_space, std::string_view text) {
        if (std::uint32_t const handle = find(name_space, text))
            return handle;
        NAME const& name = m_names.emplace_back(NAME{name_space, std::string(text)});
        auto const handle = static_cast<std::uint32_t>(m_names.size());
        m_handles.emplace(KEY{name_space, name.m_text}, handle);
        return handle;
    }

    NAME const* name_of(std::uint32_t handle) const { return handle == 0 ? nullptr : &m_names[handle - 1]; }
};

/// Made on first use and never freed: symbols are interned during static initialisation and used until
/// the process ends.
SYMBOL_TABLE& symbols() {
    static SYMBOL_TABLE& table = *new SYMBOL_TABLE;
    return table;
}

} // namespace

VSYM VSYM::use_namespace(std::string_view name) {
    HM_CHECK(!name.empty());
    return VSYM(symbols().use(0, name));
}

VSYM VSYM::use(VSYM name_space, std::string_view text) {
    HM_CHECK(!name_space.is_null());
    return VSYM(symbols().use(name_space.m_handle, text));
}

VSYM VSYM::find(VSYM name_space, std::string_view text) {
    return name_space.is_null() ? VSYM() : VSYM(symbols().find(name_space.m_handle, text));
}

char const* VSYM::cname() const {
    auto const* name = symbols().name_of(m_handle);
    return name ? name->m_text.c_str() : "";
}

std::string_view VSYM::text() const {
    return cname();
}

std::string VSYM::get_full_name() const {
    VSYM const name_space = get_namespace();
    if (name_space.is_null())
        return cname();
    return std::string(name_space.cname()) + "::" + cname();
}

VSYM VSYM::get_namespace() const {
    auto const* name = symbols().name_of(m_handle);
    return name ? VSYM(name->m_namespace) : VSYM();
}

std::size_t VSYM::count() {
    return symbols().m_names.size();
}

void vsym_transfer(PDB_SEGMENT& segment, char const* member, VSYM& symbol) {
    std::string name_space;
    std::string text;
    if (!segment.is_reading()) {
        name_space = symbol.get_namespace().cname();
        text = symbol.cname();
    }
    segment.transfer(member, name_space);
    segment.transfer(text);
    if (!segment.is_reading())
        return;
    if (name_space.empty() && text.empty())
        symbol = VSYM();
    else if (name_space.empty())
        symbol = VSYM::use_namespace(text);
    else
        symbol = VSYM::use(VSYM::use_namespace(name_space), text);
}
