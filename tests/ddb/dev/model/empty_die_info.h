// The smallest die info: it knows no block. For the tests of what the device library itself does with a die.
#pragma once

#include "ddb/dev/model/dev_die_info.h"

class EMPTY_DIE_INFO_BODY : public DEV_DIE_INFO_BODY {
public:
    DEV_ELEMENT_DESC* get_element_desc(unsigned /*gid*/) const override { return nullptr; }
    void get_location(unsigned /*gid*/, DEV_LOCATION& /*location*/) const override {}
    unsigned get_global_id(DEV_LOCATION const&, DEV_ELEMENT_DESC const*) const override {
        return DEV_ILLEGAL_GLOBAL_ID;
    }
};

class EMPTY_DIE_INFO : public DEV_DIE_INFO {
public:
    explicit EMPTY_DIE_INFO(DEV_DIE_INFO_BODY* body) : DEV_DIE_INFO(body) {}
    bool load_die_data(int /*kind*/) override { return false; }
    DEV_ELEMENT_DESC* get_element_desc(unsigned /*gid*/) const override { return nullptr; }
    unsigned get_global_id(DEV_LOCATION const&, DEV_ELEMENT_DESC const*) const override {
        return DEV_ILLEGAL_GLOBAL_ID;
    }
    std::string get_name(unsigned /*gid*/, int /*selector*/) const override { return ""; }
    void get_fanout_global_ids(unsigned /*gid*/, std::vector<unsigned>& fanouts) const override {
        fanouts.clear();
    }
    void get_location(unsigned /*gid*/, DEV_LOCATION& /*location*/) const override {}

#define EMPTY_DIE_INFO_UNNAMED_SLOT(n) \
    void unnamed_operation_##n() override {}
    DEV_DIE_INFO_UNNAMED_SLOTS(EMPTY_DIE_INFO_UNNAMED_SLOT)
#undef EMPTY_DIE_INFO_UNNAMED_SLOT
};
