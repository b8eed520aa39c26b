// The pattern of a symbol that must lie in one namespace. A value of such a class is the null symbol or a
// symbol of its namespace; a name of the wrong kind is caught where it is converted, not where it is used.
//
// Errors are reported under the tag of the library that includes this header.
#pragma once

#include "host/design/vsym.h"

#include <string>

/// The namespace `NAME::text`, made on the first call and kept to process exit.
template <class NAME>
VSYM vsym_typed_namespace() {
    static VSYM name_space;
    if (name_space.is_null())
        name_space = VSYM::use_namespace(NAME::text);
    return name_space;
}

/// Fatal unless `symbol` is null or lies in `name_space`.
inline void vsym_check_namespace(VSYM symbol, VSYM name_space) {
    if (symbol.is_null() || symbol.get_namespace() == name_space)
        return;
    std::string const message =
        "Symbol " + symbol.get_full_name() + " does not belong to namespace " + name_space.cname();
    MSG_INTERNAL_ERROR::report(message, MSG_MODULE_TAG, __FILE__, __LINE__);
}

/// Declares one typed symbol class: its namespace and its conversion from a symbol. The name constructors
/// that a class has are added by hand after the macro.
#define VSYM_TYPED_CLASS(CLASS, NAMESPACE_TEXT) \
    struct CLASS##_NAMESPACE { \
        static constexpr char const* text = NAMESPACE_TEXT; \
    }; \
    class CLASS : public VSYM { \
    public: \
        static VSYM my_namespace() { return vsym_typed_namespace<CLASS##_NAMESPACE>(); } \
        CLASS() = default; \
        CLASS(VSYM const& symbol) : VSYM(symbol) { vsym_check_namespace(symbol, my_namespace()); }

#define VSYM_TYPED_NAME_CONSTRUCTOR(CLASS) \
    explicit CLASS(char const* name) : VSYM(VSYM::use(my_namespace(), name)) {}

#define VSYM_TYPED_CLASS_END \
    } \
    ;
