// A base for the nodes that tests write by hand. The library's node is abstract in every operation, so a
// test's node would otherwise spell out each one; this base answers every operation with the netlist's
// "Not implemented" stop, and a test's node overrides only what the code under test asks of it. An
// operation that a test did not expect to be called then stops the test instead of answering quietly.
#pragma once

#include "h/u2b2_netlist_sys.h"

#include <cstdint>
#include <string>

namespace U2B2_NETLIST {

class STAND_IN_NODE : public NODE {
public:
    unsigned int get_id() const override { u2b2_netlist_not_implemented(); }
    bool is_active_high(DB_INPUT_PORT_TYPE) const override { u2b2_netlist_not_implemented(); }
    bool floats_high(DB_INPUT_PORT_TYPE) const override { u2b2_netlist_not_implemented(); }
    ITERM_ITERATOR_PTR iterm_begin() override { u2b2_netlist_not_implemented(); }
    ITERM_ITERATOR_PTR iterm_end() override { u2b2_netlist_not_implemented(); }
    OTERM_ITERATOR_PTR oterm_begin() override { u2b2_netlist_not_implemented(); }
    OTERM_ITERATOR_PTR oterm_end() override { u2b2_netlist_not_implemented(); }
    ITERM_PTR get_iterm_by_type(ITERM_SYMBOL, unsigned short) override { u2b2_netlist_not_implemented(); }
    OTERM_PTR get_oterm_by_type(OTERM_SYMBOL, unsigned short) override { u2b2_netlist_not_implemented(); }
    std::string name() const override { u2b2_netlist_not_implemented(); }
    bool get_bool_data(CGA_BOOL_DATA_ENUM) const override { u2b2_netlist_not_implemented(); }
    VTL_BOOL_VECTOR get_flag_data(CGA_FLAG_DATA_ENUM) const override { u2b2_netlist_not_implemented(); }
    VTL_BOOL_VECTOR get_flag_vec_data(CGA_FLAG_VEC_DATA_ENUM, int) const override {
        u2b2_netlist_not_implemented();
    }
    int get_int_data(CGA_INT_DATA_ENUM) const override { u2b2_netlist_not_implemented(); }
    unsigned int get_uint_data(CGA_UINT_DATA_ENUM) const override { u2b2_netlist_not_implemented(); }
    unsigned int get_uint_vec_data(CGA_UINT_VEC_DATA_ENUM, int) const override {
        u2b2_netlist_not_implemented();
    }
    VTL_BOOL_VECTOR get_bitvec_data(CGA_BITVEC_DATA_ENUM) const override { u2b2_netlist_not_implemented(); }
    VTL_ENUM_BASE get_enum_data(CGA_ENUM_DATA_ENUM) const override { u2b2_netlist_not_implemented(); }
    BIG_TIME get_time_data(CGA_TIME_DATA_ENUM) const override { u2b2_netlist_not_implemented(); }
    void* get_objptr_vec_data(CGA_OBJPTR_VEC_DATA_ENUM, int) const override {
        u2b2_netlist_not_implemented();
    }
    void* get_objptr_2d_data(CGA_OBJPTR_2D_DATA_ENUM, int, int) const override {
        u2b2_netlist_not_implemented();
    }
    std::uint64_t get_lutmask() const override { u2b2_netlist_not_implemented(); }
    std::uint64_t get_adder_lutmask() const override { u2b2_netlist_not_implemented(); }
    VSYM get_type() const override { u2b2_netlist_not_implemented(); }
    VSYM get_basic_type() const override { u2b2_netlist_not_implemented(); }
    std::string get_block_full_path() const override { u2b2_netlist_not_implemented(); }
};

} // namespace U2B2_NETLIST
