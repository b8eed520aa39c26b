#pragma once

#include "host/core/msg.h"

#include <string>
#include <utility>
#include <vector>

/// Collects one module's debug lines for as long as it lives.
class DEBUG_LOG {
public:
    explicit DEBUG_LOG(std::string module_tag) : m_module_tag(std::move(module_tag)) {
        m_outer = msg_set_debug_sink([this](std::string_view tag, std::string_view text) {
            if (tag == m_module_tag)
                m_lines.emplace_back(text);
            if (m_outer)
                m_outer(tag, text);
        });
    }
    ~DEBUG_LOG() { msg_set_debug_sink(std::move(m_outer)); }

    DEBUG_LOG(DEBUG_LOG const&) = delete;
    DEBUG_LOG& operator=(DEBUG_LOG const&) = delete;

    std::vector<std::string> const& lines() const { return m_lines; }

    /// The lines so far, which the log then forgets.
    std::vector<std::string> take() { return std::exchange(m_lines, {}); }

private:
    std::string m_module_tag;
    std::vector<std::string> m_lines;
    MSG_DEBUG_SINK m_outer;
};
