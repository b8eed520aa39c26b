// Interned names: one 32-bit handle for each pair of namespace and text, in one table for the process.
//
// Handles are given in the order in which the names are first interned, so two processes may give one name
// different handles. Anything that reaches a file therefore stores the namespace and the text, never the
// handle (`vsym_write` and `vsym_read`).
#pragma once

#include "host/design/hm_module.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class PDB_SEGMENT;

class HM_API VSYM {
public:
    /// The null symbol: no namespace and the empty text. It differs from every interned symbol, the empty
    /// text of a namespace included.
    VSYM() = default;
    /// The null symbol, by name.
    static VSYM NULL_VALUE() { return VSYM(); }

    /// The namespace of that name, interned on first use. Namespaces have no namespace of their own.
    static VSYM use_namespace(std::string_view name);
    /// The symbol of that text in `name_space`, interned on first use; the same text always gives the same
    /// symbol. The null namespace is fatal.
    static VSYM use(VSYM name_space, std::string_view text);

    /// The text; empty for the null symbol. The pointer lives as long as the process.
    char const* cname() const;
    std::string_view text() const;
    /// "NAMESPACE::text"; the bare text for a namespace and the empty text for the null symbol.
    std::string get_full_name() const;
    /// The null symbol for a namespace and for the null symbol.
    VSYM get_namespace() const;

    bool is_null() const { return m_handle == 0; }
    std::uint32_t get_handle() const { return m_handle; }

    bool operator==(VSYM const&) const = default;
    auto operator<=>(VSYM const&) const = default;

protected:
    explicit VSYM(std::uint32_t handle) : m_handle(handle) {}

private:
    friend class VSYM_READER;

    /// The symbol if it is interned, else the null symbol. Interns nothing.
    static VSYM find(VSYM name_space, std::string_view text);
    /// How many symbols the process holds, namespaces included.
    static std::size_t count();

    std::uint32_t m_handle = 0;
};

template <>
struct std::hash<VSYM> {
    std::size_t operator()(VSYM symbol) const noexcept { return symbol.get_handle(); }
};

/// Archives a symbol as its namespace's name and its text, or reads it back, interning it in this process.
/// The null symbol travels as two empty texts.
HM_API void vsym_transfer(PDB_SEGMENT& segment, char const* member, VSYM& symbol);

/// A symbol as a field of a persisted class.
inline PDB_SEGMENT& operator<<(VSYM& symbol, PDB_SEGMENT& segment) {
    vsym_transfer(segment, "symbol", symbol);
    return segment;
}
