// A fixed set of flags named by an enumeration, made from the bit vector in which the compiler database
// stores them. The set's size is part of its type, so a stored vector of another length is refused at
// once instead of being read past its end or half read.
#pragma once

#include "h/vtl_bool_vector_sys.h"
#include "host/core/msg.h"

#include <bitset>
#include <cstddef>

template <class ENUM, std::size_t MAX_SIZE>
class VTL_ENUM_FLAG {
public:
    VTL_ENUM_FLAG() = default;
    /// Fatal unless `rhs` holds exactly MAX_SIZE bits.
    explicit VTL_ENUM_FLAG(VTL_BOOL_VECTOR const& rhs) {
        if (rhs.size() != MAX_SIZE)
            MSG_INTERNAL_ERROR::report("rhs.size() == MAX_SIZE", "VTL", "h/vtl_enum_flag_sys.h", __LINE__);
        for (unsigned bit = 0; bit < MAX_SIZE; ++bit)
            m_flags[bit] = rhs.get_value(bit);
    }

    /// False for a flag outside the set.
    bool is_set(ENUM flag) const {
        auto const bit = static_cast<std::size_t>(flag);
        return bit < MAX_SIZE && m_flags[bit];
    }
    /// Fatal for a flag outside the set.
    void set(ENUM flag, bool value = true) {
        auto const bit = static_cast<std::size_t>(flag);
        if (bit >= MAX_SIZE)
            MSG_INTERNAL_ERROR::report("flag < MAX_SIZE", "VTL", "h/vtl_enum_flag_sys.h", __LINE__);
        m_flags.set(bit, value);
    }
    static constexpr std::size_t size() { return MAX_SIZE; }

    bool operator==(VTL_ENUM_FLAG const&) const = default;

private:
    std::bitset<MAX_SIZE> m_flags;
};
