// Records of the compiler database that the device library registers for the host: one configuration bit or
// signal with its setting, and a list of bit settings. Nothing in the device library uses them.
#pragma once

#include "ddb/dev/dev_module.h"
#include "host/core/pdb_object.h"

#include <cstdint>
#include <string>

class DEV_API DB_BIT_SETTING : public PDB_OBJECT<DB_BIT_SETTING, PDB_CDB_SEG_BASE> {
public:
    DB_BIT_SETTING() = default;
    DB_BIT_SETTING(std::uint32_t bit, bool setting) : m_bit(bit), m_setting(setting) {}

    std::uint32_t m_bit = 0;
    bool m_setting = false;

    bool operator==(DB_BIT_SETTING const& other) const {
        return m_bit == other.m_bit && m_setting == other.m_setting;
    }

private:
    friend PDB_ACCESS;
    static void pdb_fields(PDB_FIELDS<DB_BIT_SETTING>& fields);
};

class DEV_API DB_SIGNAL_SETTING : public PDB_OBJECT<DB_SIGNAL_SETTING, PDB_CDB_SEG_BASE> {
public:
    std::string m_signal;
    bool m_setting = false;

private:
    friend PDB_ACCESS;
    static void pdb_fields(PDB_FIELDS<DB_SIGNAL_SETTING>& fields);
};

class DEV_API DB_BIT_SETTING_ARRAY_SHELL : public PDB_OBJECT<DB_BIT_SETTING_ARRAY_SHELL, PDB_CDB_SEG_BASE> {
public:
    MEM_VECTOR<DB_BIT_SETTING> m_data;

private:
    friend PDB_ACCESS;
    static void pdb_fields(PDB_FIELDS<DB_BIT_SETTING_ARRAY_SHELL>& fields);
};
