// The block-model lookups that every step of the I/O tile's port maps shares: which block a configuration
// stands for, on which instance path the physical port names of a pass are looked up, and the names
// themselves, which the rule tables spell as patterns that a pad index or a bit fills.
#pragma once

#include "db/u2b2/config/u2b2_config.h"
#include "h/vsym_sys.h"
#include "host/core/mem_containers.h"
#include "host/design/vsym_hpath.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

class DBCM_CHIP;

/// The name of the block that the model places at the configuration's path. Fatal ("m_intent_instance",
/// "m_block != NULL") where the chip has no instance there or the instance has no block.
BCM_SYMBOL io_tile_block_name(DBCM_CHIP const* chip, U2B2_CONFIG const* config);

/// The path of the intent instance that the chip holds at `path`, on which physical ports are named.
/// Fatal ("m_intent_instance") where the chip has no instance there.
BCM_HPATH const* io_tile_intent_path(DBCM_CHIP const* chip, BCM_HPATH const* path);

/// The port names that one way of filling a table's patterns makes. Each name is made and interned on its
/// first use and then found by the pattern's address and its numbers, so that only the first tile of a
/// chip formats its names. The filling must depend on nothing but the pattern and the numbers.
class U2B2_IO_TILE_PORT_NAMES {
public:
    /// The name that `fill()` makes from `pattern` and `numbers`.
    template <class FILL>
    BCM_SYMBOL get(char const* pattern, std::array<int, 2> numbers, int count, FILL fill) {
        KEY const key{pattern, numbers, count};
        if (auto const known = m_names.find(key); known != m_names.end())
            return known->second;
        BCM_SYMBOL const name = fill();
        m_names.emplace(key, name);
        return name;
    }

private:
    struct KEY {
        char const* m_pattern;
        std::array<int, 2> m_numbers;
        int m_count;
        bool operator==(KEY const&) const = default;
    };
    struct KEY_HASH {
        std::size_t operator()(KEY const& key) const noexcept {
            auto const number = [](int value) { return std::uint64_t{static_cast<std::uint32_t>(value)}; };
            std::uint64_t const numbers = number(key.m_numbers[0]) << 32 | number(key.m_numbers[1]);
            return std::hash<char const*>()(key.m_pattern) ^
                   std::hash<std::uint64_t>()(numbers * 31 + number(key.m_count));
        }
    };

    MEM_UNORDERED_MAP<KEY, BCM_SYMBOL, KEY_HASH> m_names;
};

/// The configuration's integer setting under `key`; a setting that a step needs and nobody wrote stops the
/// run ("Setting KEY is missing in PATH").
int io_tile_required_int(U2B2_CONFIG const* config, BCM_SYMBOL key);
/// The same failure for any other setting that the caller found missing.
[[noreturn]] void io_tile_missing_setting(U2B2_CONFIG const* config, BCM_SYMBOL key);
