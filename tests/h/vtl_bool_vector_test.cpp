/*
 * Holds a packed vector of bits against std::vector<bool> and against its own stored form. The
 * random test puts both vectors through the same operations and compares them after each step, the
 * next looks at copies and equality. The last writes a vector to an archive in the working
 * directory, alters the stored payload and reads it back.
 */
#include "h/pdb_root_sys.h"
#include "h/vtl_bool_vector_sys.h"
#include "host/core/pdb_file.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <random>

namespace {

/// Built bit by bit, so that it shares no range or resize code with the vector under test.
VTL_BOOL_VECTOR packed(std::vector<bool> const& bits) {
    VTL_BOOL_VECTOR result(static_cast<unsigned>(bits.size()));
    for (unsigned i = 0; i < bits.size(); ++i)
        result.set_value(i, bits[i]);
    return result;
}

TEST(BoolVector, RandomOperationsAgreeWithTheStandardVector) {
    std::mt19937 random(7);
    VTL_BOOL_VECTOR bits;
    std::vector<bool> twin;
    for (int step = 0; step < 3000; ++step) {
        bool const value = random() % 2;
        unsigned const size = random() % 131;
        unsigned const last = twin.empty() ? 0 : random() % twin.size();
        unsigned const first = random() % (last + 1);
        // Setting a bit or a range needs an existing element, so an empty vector goes to the
        // resize.
        switch (twin.empty() ? 0 : random() % 8) {
        case 0:
        case 1:
            bits.resize(size, value);
            twin.resize(size, value);
            break;
        case 2:
            bits.assign(size, value);
            twin.assign(size, value);
            break;
        case 3:
            bits.set_value(last, value);
            twin[last] = value;
            break;
        default:
            // The range includes last, while std::fill takes an end, hence the + 1 there: first =
            // last = 5 sets one bit.
            bits.assign(first, last, value);
            std::fill(twin.begin() + first, twin.begin() + last + 1, value);
        }

        ASSERT_EQ(bits.size(), twin.size()) << "step " << step;
        for (unsigned i = 0; i < twin.size(); ++i)
            ASSERT_EQ(bits[i], twin[i]) << "step " << step << ", bit " << i;
        ASSERT_TRUE(bits == packed(twin)) << "step " << step << " left bits past the size";
    }
}

TEST(BoolVector, CopiesAreIndependentAndSizeCountsInEquality) {
    // With 33 bits the last one lies in a second word of 32.
    VTL_BOOL_VECTOR const original(33, true);
    VTL_BOOL_VECTOR copy = original;
    copy.set_value(32, false);
    EXPECT_TRUE(original[32]);
    EXPECT_FALSE(VTL_BOOL_VECTOR(3) == VTL_BOOL_VECTOR(4));
    copy.clear();
    EXPECT_TRUE(copy == VTL_BOOL_VECTOR());
}

struct MASK : PDB_OBJECT<MASK> {
    static void pdb_fields(PDB_FIELDS<MASK>& fields) { PDB_FIELD(m_bits); }
    VTL_BOOL_VECTOR m_bits;
};

TEST(BoolVector, ReadingDropsStoredBitsPastTheCount) {
    pdb_register_classes<MASK>();
    MASK mask;
    mask.m_bits = VTL_BOOL_VECTOR(35, true);
    PDB_ARCHIVE archive("mask");
    pdb_write_(&mask, archive, "", -1);

    PDB_FILE file = PDB_FILE::decode(read_file("mask.ddb"));
    // 35 is 0x23: the count, a word of 32 set bits, then the remaining 3 as 0x07. The length is
    // passed because the literal contains zero bytes.
    EXPECT_TRUE(file.m_payload.ends_with(std::string_view("\x23\0\0\0\xff\xff\xff\xff\x07\0\0\0", 12)));
    // The last byte holds bits 56 to 63, past the last counted bit, 34. Encoding anew gives the
    // file a checksum that fits.
    file.m_payload.back() = '\xff';
    write_file("mask.ddb", file.encode(-1, CLW_COMPRESSION_NONE));

    MASK* read = nullptr;
    ASSERT_TRUE(pdb_read_(read, archive, ""));
    EXPECT_TRUE(std::unique_ptr<MASK>(read)->m_bits == mask.m_bits);
}

} // namespace
