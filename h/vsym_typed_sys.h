// The pattern of a symbol that must lie in one namespace. A value of such a class is the null symbol or a
// symbol of its namespace; a name of the wrong kind is caught where it is converted, not where it is used.
//
// Each kind is one instance of the template below over a tag that carries the namespace's name, so every
// kind is exactly one handle wide and is copied, compared and ordered as a VSYM. Errors are reported under
// the tag of the library that includes this header.
#pragma once

#include "host/design/vsym.h"

#include <string>

/// Fatal unless `symbol` is null or lies in `name_space`.
inline void vsym_check_namespace(VSYM symbol, VSYM name_space) {
    if (symbol.is_null() || symbol.get_namespace() == name_space)
        return;
    std::string const message =
        "Symbol " + symbol.get_full_name() + " does not belong to namespace " + name_space.cname();
    MSG_INTERNAL_ERROR::report(message, MSG_MODULE_TAG, __FILE__, __LINE__);
}

/// A symbol of the namespace `NAME::text`.
template <class NAME>
class VSYM_TYPED : public VSYM {
public:
    /// The namespace, made on the first call and kept to process exit.
    static VSYM my_namespace() {
        static VSYM name_space;
        if (name_space.is_null())
            name_space = VSYM::use_namespace(NAME::text);
        return name_space;
    }

    /// The null symbol.
    VSYM_TYPED() = default;
    /// The same symbol. A symbol of another namespace is fatal; the null symbol is taken as it is.
    VSYM_TYPED(VSYM const& symbol) : VSYM(symbol) { vsym_check_namespace(symbol, my_namespace()); }
    /// The name interned in the namespace; the same name always gives the same symbol.
    explicit VSYM_TYPED(char const* name) : VSYM(VSYM::use(my_namespace(), name)) {}
    explicit VSYM_TYPED(std::string const& name) : VSYM(VSYM::use(my_namespace(), name)) {}
};

/// Declares the kind CLASS, whose namespace is called NAMESPACE_TEXT.
#define VSYM_TYPED_KIND(CLASS, NAMESPACE_TEXT) \
    struct CLASS##_NAMESPACE { \
        static constexpr char const* text = NAMESPACE_TEXT; \
    }; \
    using CLASS = VSYM_TYPED<CLASS##_NAMESPACE>;
