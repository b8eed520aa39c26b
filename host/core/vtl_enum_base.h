// A value of some enumeration, held as its int, for interfaces that answer for enumerations they do not
// know. -1 when it holds none.
#pragma once

class VTL_ENUM_BASE {
public:
    explicit VTL_ENUM_BASE(int value = -1) : m_value(value) {}
    int get_int() const { return m_value; }
    bool operator==(VTL_ENUM_BASE const&) const = default;

private:
    int m_value;
};
