// How many buckets the product's hash tables get.
//
// The iteration order of a table follows from its bucket count and shows in written files, so these
// rules must not change.
#pragma once

#include "host/core/host_api.h"

/// The smallest prime that is not below `size`.
HOST_API unsigned vtl_hash_lite_get_next_prime(unsigned size);

/// The smallest prime that is not below one and a half times `size`.
HOST_API unsigned vtl_hash_50_percent_increase_size(unsigned size);

/// The same for the pooled tables; always above `size`.
HOST_API unsigned vtl_hash_lite_50_percent_increase_size(unsigned size);

/// The smallest prime above twice `size`.
HOST_API unsigned gen_hash_next_size(unsigned size);

/// A pooled table grows when it holds more than numerator / denominator entries for each bucket.
struct VTL_HASH_LOAD_FACTOR {
    unsigned m_numerator;
    unsigned m_denominator;
};

inline constexpr VTL_HASH_LOAD_FACTOR vtl_hash_load_factor_to_resize{3, 4};
