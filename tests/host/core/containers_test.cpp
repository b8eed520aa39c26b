#include "host/core/vtl_hash_sizes.h"
#include "host/core/vtl_tokenizer.h"

#include <gmock/gmock.h>

#include <numeric>

namespace {

bool is_prime(unsigned number) {
    if (number < 2)
        return false;
    for (unsigned divisor = 2; divisor * divisor <= number; ++divisor) {
        if (number % divisor == 0)
            return false;
    }
    return true;
}

std::vector<std::string> tokens_of(std::string_view text, std::string_view separators) {
    VTL_TOKENIZER tokenizer(text, separators);
    std::vector<std::string> tokens;
    for (std::string token; tokenizer.get_token(token);)
        tokens.push_back(token);
    return tokens;
}

} // namespace

TEST(HashSizes, KeepTheirContractsForEverySize) {
    for (unsigned size = 0; size < 5000; ++size) {
        SCOPED_TRACE(size);
        unsigned const prime = vtl_hash_lite_get_next_prime(size);
        ASSERT_TRUE(is_prime(prime));
        ASSERT_GE(prime, size);
        for (unsigned between = size; between < prime; ++between)
            ASSERT_FALSE(is_prime(between)) << "the smallest such prime";
        ASSERT_GE(vtl_hash_50_percent_increase_size(size), size + size / 2);
        ASSERT_TRUE(is_prime(vtl_hash_50_percent_increase_size(size)));
        ASSERT_GT(vtl_hash_lite_50_percent_increase_size(size), size);
        ASSERT_GT(gen_hash_next_size(size), 2 * size);
    }
    EXPECT_EQ(vtl_hash_50_percent_increase_size(48), 73u);
    EXPECT_EQ(vtl_hash_lite_get_next_prime(4294967290u), 4294967291u) << "the largest that fits";
    EXPECT_GT(vtl_hash_load_factor_to_resize.m_numerator, 0u);
    EXPECT_GT(vtl_hash_load_factor_to_resize.m_denominator, 0u);
}

TEST(Tokenizer, CutsAtAnyOfTheSeparatorsAndGivesNoEmptyTokens) {
    EXPECT_THAT(tokens_of("  KB120F484C2 , KB120F484I3,,x ", " ,"),
                testing::ElementsAre("KB120F484C2", "KB120F484I3", "x"));
    EXPECT_THAT(tokens_of("", " "), testing::IsEmpty());
    EXPECT_THAT(tokens_of(" \t ", " \t"), testing::IsEmpty());
    EXPECT_THAT(tokens_of("one", ""), testing::ElementsAre("one"));

    VTL_TOKENIZER tokenizer("a", " ");
    std::string token = "kept";
    EXPECT_TRUE(tokenizer.get_token(token));
    token = "kept";
    EXPECT_FALSE(tokenizer.get_token(token));
    EXPECT_EQ(token, "kept");
}
