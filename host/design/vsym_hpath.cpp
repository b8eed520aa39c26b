#include "host/design/vsym_hpath.h"

#include <algorithm>

VSYM_HPATH::~VSYM_HPATH() {
    for (VSYM_HPATH* child : m_children)
        delete child;
}

VSYM_HPATH* VSYM_HPATH::use_element(VSYM name) {
    if (VSYM_HPATH* const child = get_element(name))
        return child;
    auto* const child = new VSYM_HPATH(name, this);
    m_children.push_back(child);
    if (m_children_by_name) {
        m_children_by_name->emplace(name, child);
    } else if (m_children.size() > SCANNED_CHILDREN) {
        m_children_by_name = std::make_unique<MEM_UNORDERED_MAP<VSYM, VSYM_HPATH*>>();
        for (VSYM_HPATH* const each : m_children)
            m_children_by_name->emplace(each->m_name, each);
    }
    return child;
}

VSYM_HPATH* VSYM_HPATH::get_element(VSYM name) const {
    if (m_children_by_name) {
        auto const found = m_children_by_name->find(name);
        return found == m_children_by_name->end() ? nullptr : found->second;
    }
    auto const found = std::ranges::find(m_children, name, &VSYM_HPATH::m_name);
    return found == m_children.end() ? nullptr : *found;
}

std::vector<VSYM> VSYM_HPATH::get_names() const {
    std::vector<VSYM> names;
    for (VSYM_HPATH const* element = this; element->m_parent; element = element->m_parent)
        names.push_back(element->m_name);
    std::reverse(names.begin(), names.end());
    return names;
}

std::string VSYM_HPATH::get_path(char const* separator, bool skip_root) const {
    std::vector<VSYM> names = get_names();
    if (!skip_root) {
        VSYM_HPATH const* root = this;
        while (root->m_parent)
            root = root->m_parent;
        names.insert(names.begin(), root->m_name);
    }
    std::string path;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            path += separator;
        path += names[i].cname();
    }
    return path;
}
