#include "host/core/pdb_class_info.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <string_view>
#include <unordered_map>

namespace {

struct REGISTRY {
    std::unordered_map<std::string, PDB_CLASS_INFO> m_by_name;
    std::unordered_map<std::string, PDB_CLASS_INFO const*> m_by_mangled_name;
};

REGISTRY& registry() {
    static auto& instance = *new REGISTRY;
    return instance;
}

std::string qualified_name(std::type_info const& type) {
    std::unique_ptr<char, void (*)(void*)> const name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), std::free);
    return name ? name.get() : type.name();
}

} // namespace

void PDB_DATABASE_EXCEPTION::report() const {
    ERR_MSG_EXCEPTION(what()).report();
}

std::uint32_t pdb_type_id_hash(std::uint32_t hash, std::type_info const& type) {
    for (unsigned char const c : std::string_view(type.name()))
        hash = (hash ^ c) * PDB_HASH_PRIME;
    return hash;
}

PDB_CLASS_INFO const* PDB_CLASS_INFO::register_class(std::type_info const& type,
                                                     std::type_info const& base_type, std::size_t size,
                                                     std::uint32_t layout_hash, PDB_SEGMENT_INFO segment_info,
                                                     THUNKS const& thunks, char const* module_tag) {
    auto& [by_name, by_mangled_name] = registry();
    auto const [entry, is_new] = by_name.try_emplace(qualified_name(type));
    PDB_CLASS_INFO& info = entry->second;
    if (is_new)
        info.m_index = by_name.size() - 1;
    info.m_name = entry->first;
    info.m_base_name = qualified_name(base_type);
    info.m_size = size;
    info.m_layout_hash = layout_hash;
    info.m_segment_info = segment_info;
    info.m_thunks = thunks;
    info.m_module_tag = module_tag;
    info.m_tracker = &MEM_MANAGER::tracker(module_tag);
    return by_mangled_name[type.name()] = &info;
}

PDB_CLASS_INFO const* PDB_CLASS_INFO::find(std::string const& name) {
    auto const found = registry().m_by_name.find(name);
    return found == registry().m_by_name.end() ? nullptr : &found->second;
}

PDB_CLASS_INFO const& PDB_CLASS_INFO::of(std::type_info const& type) {
    auto const found = registry().m_by_mangled_name.find(type.name());
    if (found == registry().m_by_mangled_name.end())
        throw PDB_DATABASE_EXCEPTION("Class " + qualified_name(type) + " is not registered for persistence");
    return *found->second;
}

void PDB_CLASS_INFO::refuse_auto_match() const {
    MSG_INTERNAL_ERROR::report("Auto-generation of " + m_name + "::is_auto_match_pdb_xfr is not enabled",
                               m_module_tag.c_str(), __FILE__, __LINE__);
}
