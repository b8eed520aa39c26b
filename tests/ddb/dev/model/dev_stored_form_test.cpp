// The stored form of the device records, byte by byte: archives written by other builds and by the product's
// build tools must read back, so the order of the fields is part of the format. A round trip cannot show a
// swap of two fields of one type; these byte images, put together from the records' field lists, do.
#include "ddb/dev/model/dev_basic_info_body.h"
#include "h/pdb_root_sys.h"
#include "host/core/pdb_file.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>

namespace {

/// Little-endian bytes, as a segment holds them.
class BYTES {
public:
    BYTES& u32(std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8)
            m_bytes += static_cast<char>(value >> shift & 0xFF);
        return *this;
    }
    BYTES& ints(std::initializer_list<std::int32_t> values) {
        for (std::int32_t value : values)
            u32(static_cast<std::uint32_t>(value));
        return *this;
    }
    BYTES& repeat(std::int32_t value, int count) {
        for (int i = 0; i < count; ++i)
            u32(static_cast<std::uint32_t>(value));
        return *this;
    }
    /// A bit vector: the bit count, then its words.
    BYTES& bits(std::uint32_t count, std::initializer_list<std::uint32_t> words) {
        EXPECT_EQ(words.size(), (count + 31) / 32);
        u32(count);
        for (std::uint32_t word : words)
            u32(word);
        return *this;
    }
    /// The length, then the characters.
    BYTES& text(std::string const& value) {
        u32(static_cast<std::uint32_t>(value.size()));
        m_bytes += value;
        return *this;
    }
    BYTES& empty_texts(int count) { return repeat(0, count); }

    std::string const& str() const { return m_bytes; }

private:
    std::string m_bytes;
};

/// The payload of the one segment that `root` is written as.
template <class T>
std::string payload_of(T const* root) {
    PDB_ARCHIVE archive("form");
    EXPECT_TRUE(pdb_write_(root, archive, "", 0));
    return PDB_FILE::decode(read_file("form.ddb")).m_payload;
}

TEST(StoredForm, PortAndLocationBodiesKeepValuesIdAndThenValidity) {
    DEV_PORT_DESC_BODY port;
    port.set_bool_data(static_cast<DEV_PORT_DESC_BOOL_DATA_ENUM>(1), true);
    port.set_int_data(DEV_PORT_DESC_INT_OUTPUT_PORT_TYPE, 0x0B0B);
    port.set_string_data(DEV_PORT_DESC_STRING_DEBUG_NAME, "q");
    port.set_string_data(static_cast<DEV_PORT_DESC_STRING_DATA_ENUM>(2), "xy");
    std::string const port_form = BYTES()
                                      .bits(2, {0x2})
                                      .ints({0, 0x0B0B, 0, 0, 0, 0})
                                      .text("q")
                                      .text("")
                                      .text("xy")
                                      .ints({-1})
                                      .bits(2, {0x2})
                                      .bits(6, {0x2})
                                      .bits(3, {0x5})
                                      .str();
    EXPECT_NE(payload_of(&port).find(port_form), std::string::npos);

    DEV_LOCATION_DESC_BODY location;
    location.set_bool_data(static_cast<DEV_LOCATION_DESC_BOOL_DATA_ENUM>(2), false);
    location.set_int_data(DEV_LOCATION_DESC_INT_LOCATION_TYPE, 23);
    location.set_int_data(static_cast<DEV_LOCATION_DESC_INT_DATA_ENUM>(5), -9);
    location.set_string_data(static_cast<DEV_LOCATION_DESC_STRING_DATA_ENUM>(6), "tail");
    location.set_id(4);
    std::string const location_form = BYTES()
                                          .bits(3, {0x0})
                                          .ints({23, 0, 0, 0, 0, -9})
                                          .empty_texts(6)
                                          .text("tail")
                                          .ints({4})
                                          .bits(3, {0x4})
                                          .bits(6, {0x21})
                                          .bits(7, {0x40})
                                          .str();
    EXPECT_NE(payload_of(&location).find(location_form), std::string::npos);
}

TEST(StoredForm, AnElementBodyKeepsItsValuesListsIdAndValidityInOrder) {
    DEV_ELEMENT_DESC_BODY element;
    element.set_bool_data(static_cast<DEV_ELEMENT_DESC_BOOL_DATA_ENUM>(46), true);
    element.set_int_data(DEV_ELEMENT_DESC_INT_ELEMENT_TYPE, 227);
    element.set_int_data(static_cast<DEV_ELEMENT_DESC_INT_DATA_ENUM>(28), 5);
    element.set_string_data(DEV_ELEMENT_DESC_STRING_DEBUG_NAME, "LAB");
    element.set_2d_int_data(static_cast<DEV_ELEMENT_DESC_2D_INT_DATA_ENUM>(34), {{1, 2}, {}});
    element.set_id(7);

    BYTES form;
    form.bits(47, {0x0, 0x4000}).ints({227}).repeat(0, 27).ints({5});
    form.text("LAB").empty_texts(9);
    form.repeat(0, 34).ints({2, 2, 1, 2, 0}); // 34 empty tables, then {{1, 2}, {}}
    form.ints({0, 0, 0});                     // no locations, location kinds or ports
    form.ints({7});
    form.bits(47, {0x0, 0x4000}).bits(29, {0x10000001}).bits(10, {0x1}).bits(35, {0x0, 0x4});
    EXPECT_NE(payload_of(&element).find(form.str()), std::string::npos);
}

TEST(StoredForm, TheBasicInfoBodyKeepsItsValuesFirstAndItsValidityLast) {
    DEV_BASIC_INFO_BODY body;
    body.set_bool_data(static_cast<DEV_BASIC_INFO_BOOL_DATA_ENUM>(0), true);
    body.set_bool_data(static_cast<DEV_BASIC_INFO_BOOL_DATA_ENUM>(161), false);
    body.set_enum_data(DEV_BASIC_INFO_ENUM_DEVICE, 380);
    body.set_int_data(static_cast<DEV_BASIC_INFO_INT_DATA_ENUM>(88), 0x12345678);
    body.set_string_data(static_cast<DEV_BASIC_INFO_STRING_DATA_ENUM>(2), "ab");
    body.set_2d_int_data(static_cast<DEV_BASIC_INFO_2D_INT_DATA_ENUM>(1), {{7, 8}, {}});

    BYTES values;
    values.bits(162, {0x1, 0, 0, 0, 0, 0});
    values.ints({380}).repeat(-1, 5);
    values.repeat(0, 88).ints({0x12345678});
    values.empty_texts(2).text("ab").empty_texts(25);
    values.ints({0, 2, 2, 7, 8, 0}).repeat(0, 24);

    // After the descriptors and their tables: the three name tables and the two kind lists, all empty, then
    // the validity of each kind.
    BYTES validity;
    validity.ints({0, 0, 0, 0, 0});
    validity.bits(162, {0x1, 0, 0, 0, 0, 0x2});
    validity.bits(89, {0, 0, 0x01000000});
    validity.bits(6, {0x1});
    validity.bits(28, {0x4});
    validity.bits(26, {0x2});

    std::string const payload = payload_of(&body);
    std::size_t const values_at = payload.find(values.str());
    ASSERT_NE(values_at, std::string::npos);
    std::size_t const validity_at = payload.find(validity.str(), values_at + values.str().size());
    ASSERT_NE(validity_at, std::string::npos);
    // Between them: two empty descriptor lists and 24 + 1802 + 1997 empty table slots.
    EXPECT_GE(validity_at - values_at - values.str().size(), 8u + 24 + 1802 + 1997);
    // And the validity is the last thing stored.
    EXPECT_EQ(validity_at + validity.str().size(), payload.size());
}

} // namespace
