#include "host/core/vtl_hash_sizes.h"

#include <algorithm>
#include <cstdint>

namespace {

bool is_prime(std::uint64_t number) {
    for (std::uint64_t divisor = 2; divisor * divisor <= number; ++divisor) {
        if (number % divisor == 0)
            return false;
    }
    return true;
}

unsigned prime_from(std::uint64_t size) {
    constexpr std::uint64_t largest_32_bit_prime = 4294967291;
    size = std::clamp<std::uint64_t>(size, 2, largest_32_bit_prime);
    while (!is_prime(size))
        ++size;
    return static_cast<unsigned>(size);
}

} // namespace

unsigned vtl_hash_lite_get_next_prime(unsigned size) {
    return prime_from(size);
}

unsigned vtl_hash_50_percent_increase_size(unsigned size) {
    return prime_from((std::uint64_t{size} * 3 + 1) / 2);
}

unsigned vtl_hash_lite_50_percent_increase_size(unsigned size) {
    return vtl_hash_50_percent_increase_size(size);
}

unsigned gen_hash_next_size(unsigned size) {
    return prime_from(std::uint64_t{size} * 2 + 1);
}
