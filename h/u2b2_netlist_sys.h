// One abstract view of the design for the block configuration creators: nodes (atoms or routing elements)
// addressed by id, their input and output terms, and the bridge that pairs an atom view with its routing
// view. Concrete views live in the mapping library; this header names only what callers may use.
//
// Queries hand out nodes, terms and iterators in a U2B2_AUTO_PTR. An id with all bits set means "no id".
#pragma once

#include "h/vsym_sys.h"
#include "h/vtl_bool_vector_sys.h"
#include "host/core/big_time.h"
#include "host/core/mem_manager.h"
#include "host/core/vtl_enum_base.h"
#include "host/design/cga_interface.h"
#include "host/design/dbcm_device.h"
#include "host/names/db_port_type_enums.h"

#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

/// Stops the run: the class does not implement the operation. Reported under the mapping library's tag.
[[noreturn]] inline void u2b2_netlist_not_implemented() {
    MSG_INTERNAL_ERROR::report("Not implemented", "U2B2_CDB", __FILE__, __LINE__);
}

namespace U2B2_NETLIST {

/// A handle that owns its object or borrows it. Copying or assigning moves both fields to the target and
/// leaves the source null, so exactly one handle ever owns an object.
template <class T>
class U2B2_AUTO_PTR {
public:
    explicit U2B2_AUTO_PTR(T* object = nullptr, bool is_owner = true) : m_ptr(object), m_is_owner(is_owner) {}
    U2B2_AUTO_PTR(U2B2_AUTO_PTR& other)
        : m_ptr(std::exchange(other.m_ptr, nullptr)), m_is_owner(other.m_is_owner) {}
    U2B2_AUTO_PTR(U2B2_AUTO_PTR&& other)
    noexcept : m_ptr(std::exchange(other.m_ptr, nullptr)), m_is_owner(other.m_is_owner) {}
    U2B2_AUTO_PTR& operator=(U2B2_AUTO_PTR& other) {
        if (&other != this)
            take(other);
        return *this;
    }
    U2B2_AUTO_PTR& operator=(U2B2_AUTO_PTR&& other) noexcept {
        if (&other != this)
            take(other);
        return *this;
    }
    ~U2B2_AUTO_PTR() { release_object(); }

    T* get() const { return m_ptr; }
    T* operator->() const { return m_ptr; }
    T& operator*() const { return *m_ptr; }
    bool is_owner() const { return m_is_owner; }
    explicit operator bool() const { return m_ptr != nullptr; }

private:
    /// Releases what this handle owns and takes the other's object; the other is not this handle.
    void take(U2B2_AUTO_PTR& other) {
        release_object();
        m_is_owner = other.m_is_owner;
        m_ptr = std::exchange(other.m_ptr, nullptr);
    }
    void release_object() {
        if (m_is_owner)
            delete m_ptr;
        m_ptr = nullptr;
    }

    T* m_ptr;
    bool m_is_owner;
};

/// An iterator handed out on the heap; its values are always handles.
template <class VALUE>
class ITERATOR {
public:
    virtual ~ITERATOR() = default;
    virtual VALUE operator*() const = 0;
    virtual ITERATOR& operator++() = 0;
    virtual bool operator!=(ITERATOR const& other) const = 0;
};

/// What a PROXY_ITERATOR needs of the compiler database's iterator: the object at a position (null for an
/// empty slot), the step to the next position, and the wrapper that a handle hands out. This default serves
/// iterators that dereference to an object or to a pointer to one and step with ++.
template <class WRAPPER, class OBJECT>
struct PROXY_ALLOCATOR {
    using WRAPPER_TYPE = WRAPPER;

    template <class POSITION>
    static OBJECT* object_at(POSITION const& position) {
        if constexpr (std::is_pointer_v<std::remove_cvref_t<decltype(*position)>>)
            return *position;
        else
            return &*position;
    }
    template <class POSITION>
    static void advance(POSITION& position) {
        ++position;
    }
    static WRAPPER* wrap(OBJECT* object) { return new WRAPPER(object); }
};

/// The iterator of the atom and routing views: it walks a position of the compiler database and hands out
/// each object in a new wrapper that the returned handle owns, or a null (owning) handle at an empty slot.
/// Comparing it with an iterator of another kind is fatal.
template <class HANDLE, class CDB_ITERATOR, class ALLOCATOR>
class PROXY_ITERATOR final : public ITERATOR<HANDLE>,
                             public MEM_TRACKED<PROXY_ITERATOR<HANDLE, CDB_ITERATOR, ALLOCATOR>> {
public:
    explicit PROXY_ITERATOR(CDB_ITERATOR position) : m_position(std::move(position)) {}

    HANDLE operator*() const override {
        auto* const object = ALLOCATOR::object_at(m_position);
        return HANDLE(object ? ALLOCATOR::wrap(object) : nullptr);
    }
    ITERATOR<HANDLE>& operator++() override {
        ALLOCATOR::advance(m_position);
        return *this;
    }
    bool operator!=(ITERATOR<HANDLE> const& other) const override {
        auto const* const other_proxy = dynamic_cast<PROXY_ITERATOR const*>(&other);
        if (other_proxy == nullptr)
            MSG_INTERNAL_ERROR::report("other_proxy != NULL", "U2B2_CDB", __FILE__, __LINE__);
        return !(m_position == other_proxy->m_position);
    }

    /// A new iterator at `position`, in the owning handle that the views hand out.
    static U2B2_AUTO_PTR<ITERATOR<HANDLE>> make(CDB_ITERATOR position) {
        return U2B2_AUTO_PTR<ITERATOR<HANDLE>>(new PROXY_ITERATOR(std::move(position)));
    }

private:
    CDB_ITERATOR m_position;
};

/// The type of result that a getter of the atom-parameter interface writes through its last argument.
template <class GETTER>
struct ATOM_PARAMETER_RESULT;
template <class... PARAMETERS>
struct ATOM_PARAMETER_RESULT<bool (CGA_INTERFACE::*)(unsigned, PARAMETERS...) const> {
    using TYPE =
        std::remove_pointer_t<std::tuple_element_t<sizeof...(PARAMETERS) - 1, std::tuple<PARAMETERS...>>>;
};

/// Reads one parameter of an atom from the current atom-parameter interface with one of its getters, which
/// take the atom's id, the key, any index, and the place of the result. No interface, or a getter that finds
/// no such parameter, is fatal.
template <class GETTER, class... KEY_AND_INDEX>
typename ATOM_PARAMETER_RESULT<GETTER>::TYPE read_atom_parameter(GETTER getter, unsigned atom,
                                                                 KEY_AND_INDEX... key_and_index) {
    CGA_INTERFACE const* const iface = cga_current_interface();
    if (iface == nullptr)
        MSG_INTERNAL_ERROR::report("iface != NULL", "U2B2_CDB", __FILE__, __LINE__);
    typename ATOM_PARAMETER_RESULT<GETTER>::TYPE value{};
    if (!(iface->*getter)(atom, key_and_index..., &value))
        MSG_INTERNAL_ERROR::report("Could not retrieve CGA parameter", "U2B2_CDB", __FILE__, __LINE__);
    return value;
}

class NODE;
class ITERM;
class OTERM;

using NODE_PTR = U2B2_AUTO_PTR<NODE>;
using ITERM_PTR = U2B2_AUTO_PTR<ITERM>;
using OTERM_PTR = U2B2_AUTO_PTR<OTERM>;
using NODE_ITERATOR_PTR = U2B2_AUTO_PTR<ITERATOR<NODE_PTR>>;
using ITERM_ITERATOR_PTR = U2B2_AUTO_PTR<ITERATOR<ITERM_PTR>>;
using OTERM_ITERATOR_PTR = U2B2_AUTO_PTR<ITERATOR<OTERM_PTR>>;

/// What a routing node tells of itself: its name, index and direction (0 in, 1 out, 2 the third kind).
struct RE_INFO {
    std::string name;
    int index = -1;
    int direction = -1;
};

class NETLIST {
public:
    virtual ~NETLIST() = default;
    virtual NODE_ITERATOR_PTR node_begin() = 0;
    virtual NODE_ITERATOR_PTR node_end() = 0;
    /// Null when the netlist has no such node.
    virtual NODE_PTR get_node(unsigned int id) = 0;
    virtual bool is_placed(unsigned int id) const = 0;
    /// With `top_level`, the top-level block that holds the node instead of its own block.
    virtual DBCM_COORDINATE get_location(unsigned int id, bool top_level) const = 0;
    virtual VSYM get_location_element(unsigned int id, bool top_level) const = 0;
    virtual VSYM get_phys_impl(unsigned int id) const = 0;
    virtual std::uint64_t get_lutmask(unsigned int id) = 0;
    virtual std::uint64_t get_adder_lutmask(unsigned int id) = 0;
};

class NODE {
public:
    virtual ~NODE() = default;
    virtual unsigned int get_id() const = 0;
    virtual bool is_active_high(DB_INPUT_PORT_TYPE type) const = 0;
    virtual bool floats_high(DB_INPUT_PORT_TYPE type) const = 0;
    virtual ITERM_ITERATOR_PTR iterm_begin() = 0;
    virtual ITERM_ITERATOR_PTR iterm_end() = 0;
    virtual OTERM_ITERATOR_PTR oterm_begin() = 0;
    virtual OTERM_ITERATOR_PTR oterm_end() = 0;
    /// Null when the node has no such term.
    virtual ITERM_PTR get_iterm_by_type(ITERM_SYMBOL type, unsigned short index) = 0;
    virtual OTERM_PTR get_oterm_by_type(OTERM_SYMBOL type, unsigned short index) = 0;
    virtual std::string name() const = 0;
    virtual bool get_bool_data(CGA_BOOL_DATA_ENUM key) const = 0;
    virtual VTL_BOOL_VECTOR get_flag_data(CGA_FLAG_DATA_ENUM key) const = 0;
    virtual VTL_BOOL_VECTOR get_flag_vec_data(CGA_FLAG_VEC_DATA_ENUM key, int index) const = 0;
    virtual int get_int_data(CGA_INT_DATA_ENUM key) const = 0;
    virtual unsigned int get_uint_data(CGA_UINT_DATA_ENUM key) const = 0;
    virtual unsigned int get_uint_vec_data(CGA_UINT_VEC_DATA_ENUM key, int index) const = 0;
    virtual VTL_BOOL_VECTOR get_bitvec_data(CGA_BITVEC_DATA_ENUM key) const = 0;
    virtual VTL_ENUM_BASE get_enum_data(CGA_ENUM_DATA_ENUM key) const = 0;
    virtual BIG_TIME get_time_data(CGA_TIME_DATA_ENUM key) const = 0;
    virtual void* get_objptr_vec_data(CGA_OBJPTR_VEC_DATA_ENUM key, int index) const = 0;
    virtual void* get_objptr_2d_data(CGA_OBJPTR_2D_DATA_ENUM key, int row, int column) const = 0;
    virtual std::uint64_t get_lutmask() const = 0;
    virtual std::uint64_t get_adder_lutmask() const = 0;
    /// In "ATOM_TYPE" for atoms, in "LOCATION_ELEMENT" for routing nodes.
    virtual VSYM get_type() const = 0;
    /// In "BASIC_ATOM_TYPE".
    virtual VSYM get_basic_type() const = 0;
    virtual bool is_src_or_dest() const { u2b2_netlist_not_implemented(); }
    virtual std::string get_block_full_path() const = 0;
    virtual RE_INFO get_re_info(bool) const { u2b2_netlist_not_implemented(); }
    virtual NODE_PTR get_driver() { u2b2_netlist_not_implemented(); }
    virtual NODE_PTR get_driver(DB_INPUT_PORT_TYPE) { u2b2_netlist_not_implemented(); }
};

class ITERM {
public:
    virtual ~ITERM() = default;
    virtual std::string name() const = 0;
    virtual VSYM get_type() const = 0;
    virtual unsigned short get_index() const { u2b2_netlist_not_implemented(); }
    /// The routing element that carries the term; all bits set when none does.
    virtual unsigned int get_equivalent_route_node() const { u2b2_netlist_not_implemented(); }
    virtual NODE_PTR get_my_node() const { u2b2_netlist_not_implemented(); }
    virtual bool is_vcc() const { u2b2_netlist_not_implemented(); }
    virtual bool is_gnd() const { u2b2_netlist_not_implemented(); }
    virtual bool is_vcc_or_gnd() const { u2b2_netlist_not_implemented(); }
    virtual bool is_global() const { u2b2_netlist_not_implemented(); }
    virtual bool is_inverted() const { u2b2_netlist_not_implemented(); }
    virtual bool is_connected() const { u2b2_netlist_not_implemented(); }
    virtual NODE_PTR get_driver() { u2b2_netlist_not_implemented(); }
    virtual OTERM_PTR get_source() const { u2b2_netlist_not_implemented(); }
};

class OTERM {
public:
    virtual ~OTERM() = default;
    virtual std::string name() const = 0;
    virtual VSYM get_type() const = 0;
    virtual unsigned short get_index() const { u2b2_netlist_not_implemented(); }
    virtual NODE_PTR get_my_node() const { u2b2_netlist_not_implemented(); }
    virtual bool has_fanout() const { u2b2_netlist_not_implemented(); }
    virtual ITERM_ITERATOR_PTR fanout_begin() const = 0;
    virtual ITERM_ITERATOR_PTR fanout_end() const = 0;
    virtual unsigned int get_equivalent_route_node() const { u2b2_netlist_not_implemented(); }
};

/// An atom view and the routing view of the same design. The bridge owns neither view.
class ATOM_ROUTE_NETLIST_BRIDGE {
public:
    virtual ~ATOM_ROUTE_NETLIST_BRIDGE() = default;
    /// The routing node that carries an atom's term.
    virtual NODE_PTR get_equivalent_re_node(ITERM_PTR const& term) = 0;
    virtual NODE_PTR get_equivalent_re_node(OTERM_PTR const& term) = 0;

    NETLIST* get_atom_netlist() const { return m_atom_netlist; }
    /// Null when the design has no routing elements.
    NETLIST* get_route_netlist() const { return m_route_netlist; }

protected:
    ATOM_ROUTE_NETLIST_BRIDGE(NETLIST* atom_netlist, NETLIST* route_netlist)
        : m_atom_netlist(atom_netlist), m_route_netlist(route_netlist) {}

    NETLIST* m_atom_netlist;
    NETLIST* m_route_netlist;
};

/// The light view of the atoms, made by the mapping library.
class ATOM_NETLIST_ABSTRACTION;

} // namespace U2B2_NETLIST
