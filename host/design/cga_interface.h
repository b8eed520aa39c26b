// Atom parameters by key, as the compiler's atom-parameter interface answers them.
//
// The keys of each kind are numbers that the compiled design stores; the interface reads them from the
// atom. Every getter answers false, and leaves its result alone, for a parameter that the atom never had.
#pragma once

#include "host/core/big_time.h"
#include "host/design/cdb_atom_netlist.h"
#include "host/names/cga_data_enums.h"

class HM_API CGA_INTERFACE : public MEM_TRACKED<CGA_INTERFACE> {
public:
    /// Answers for the atoms of `netlist`, which the caller keeps.
    explicit CGA_INTERFACE(CDB_ATOM_NETLIST* netlist) : m_netlist(netlist) {}

    bool get_bool(unsigned atom, CGA_BOOL_DATA_ENUM key, bool* value) const;
    bool get_int(unsigned atom, CGA_INT_DATA_ENUM key, int* value) const;
    bool get_uint(unsigned atom, CGA_UINT_DATA_ENUM key, unsigned* value) const;
    bool get_enum(unsigned atom, CGA_ENUM_DATA_ENUM key, int* value) const;
    bool get_flag_vec(unsigned atom, CGA_FLAG_VEC_DATA_ENUM key, int index, bool* value) const;
    bool get_uint_vec(unsigned atom, CGA_UINT_VEC_DATA_ENUM key, int index, unsigned* value) const;
    bool get_bitvec(unsigned atom, CGA_BITVEC_DATA_ENUM key, VTL_BOOL_VECTOR* value) const;
    bool get_objptr_vec(unsigned atom, CGA_OBJPTR_VEC_DATA_ENUM key, int index, void** value) const;
    bool get_objptr_2d(unsigned atom, CGA_OBJPTR_2D_DATA_ENUM key, int row, int column, void** value) const;
    /// A set of flags, and the flags of one entry of a vector of them; stored apart from the single flags of
    /// get_flag_vec.
    bool get_flag(unsigned atom, CGA_FLAG_DATA_ENUM key, VTL_BOOL_VECTOR* value) const;
    bool get_flag_vec(unsigned atom, CGA_FLAG_VEC_DATA_ENUM key, int index, VTL_BOOL_VECTOR* value) const;
    bool get_time(unsigned atom, CGA_TIME_DATA_ENUM key, BIG_TIME* value) const;

    void set_bool(unsigned atom, CGA_BOOL_DATA_ENUM key, bool value);
    void set_int(unsigned atom, CGA_INT_DATA_ENUM key, int value);
    void set_uint(unsigned atom, CGA_UINT_DATA_ENUM key, unsigned value);
    void set_enum(unsigned atom, CGA_ENUM_DATA_ENUM key, int value);
    void set_flag_vec(unsigned atom, CGA_FLAG_VEC_DATA_ENUM key, int index, bool value);
    void set_uint_vec(unsigned atom, CGA_UINT_VEC_DATA_ENUM key, int index, unsigned value);
    void set_bitvec(unsigned atom, CGA_BITVEC_DATA_ENUM key, VTL_BOOL_VECTOR const& value);
    void set_objptr_vec(unsigned atom, CGA_OBJPTR_VEC_DATA_ENUM key, int index, void* value);
    void set_objptr_2d(unsigned atom, CGA_OBJPTR_2D_DATA_ENUM key, int row, int column, void* value);
    void set_flag(unsigned atom, CGA_FLAG_DATA_ENUM key, VTL_BOOL_VECTOR const& value);
    void set_flag_vec(unsigned atom, CGA_FLAG_VEC_DATA_ENUM key, int index, VTL_BOOL_VECTOR const& value);
    void set_time(unsigned atom, CGA_TIME_DATA_ENUM key, BIG_TIME value);

private:
    bool get(unsigned atom, CGA_KIND_ENUM kind, int key, int row, int column, std::int64_t* value) const;
    void set(unsigned atom, CGA_KIND_ENUM kind, int key, int row, int column, std::int64_t value);
    bool get_bits(unsigned atom, CGA_KIND_ENUM kind, int key, int column, VTL_BOOL_VECTOR* value) const;

    CDB_ATOM_NETLIST* m_netlist;
};

/// The interface of the current revision; null when there is none.
HM_API CGA_INTERFACE* cga_current_interface();
/// Makes `interface` current, or none with null. The caller keeps it and withdraws it before freeing it.
HM_API void cga_set_current_interface(CGA_INTERFACE* interface);
