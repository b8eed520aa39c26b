// The interface singleton and the commands that read, write and change the netlists themselves.

#include "db/u2b2/tcl/u2b2_cdb_tcl_impl.h"

#include "db/u2b2/framework/u2b2_cdb_shared.h"
#include "db/u2b2/tcl/u2b2_cdb_tcl_args_auto.h"
#include "ddb/dev/catalogue/dev_part_info.h"
#include "ddb/dev/model/dev_basic_info.h"
#include "ddb/dev/model/dev_device.h"
#include "host/core/ztcl_args.h"
#include "host/core/ztcl_package.h"
#include "host/design/cdb_chip_db_entry.h"
#include "host/design/dbcm_chip.h"
#include "host/design/dloc_translator.h"
#include "host/design/dmgr_utility.h"
#include "host/design/project.h"
#include "host/design/rcf_wrapper.h"

#include <tcl.h>

#include <memory>

// Null before any constructor runs, so a command that comes before create_instance gets a user
// error from interface_or_error.
U2B2_TCL_INTERFACE* U2B2_TCL_INTERFACE::s_instance = nullptr;

void U2B2_TCL_INTERFACE::create_instance(CDB_CHIP_DB_ENTRY* entry) {
    // Tested before the assignment, because overwriting the pointer would lose the first
    // interface. After destroy_instance a new one may be created.
    U2B2_CDB_CHECK(s_instance == NULL);
    s_instance = new U2B2_TCL_IMPL(entry);
}

// Deleting null does nothing, so a repeated call is harmless. The reset lets create_instance pass
// its check again and keeps get_instance from returning a deleted object. The borrowed chip entry
// is not deleted.
void U2B2_TCL_INTERFACE::destroy_instance() {
    delete s_instance;
    s_instance = nullptr;
}

// Asks the entry held at the time of the call, so a netlist pointer kept across set_chip_entry may
// belong to the previous entry.
CDB_ATOM_NETLIST* U2B2_TCL_IMPL::get_atom_netlist() const {
    return m_chip_entry ? m_chip_entry->get_atom_netlist() : nullptr;
}

CDB_RE_NETLIST* U2B2_TCL_IMPL::get_re_netlist() const {
    return m_chip_entry ? m_chip_entry->get_re_netlist() : nullptr;
}

// Walks the list from the start for each call, so the cost grows with the netlist. The result
// points at the netlist's own node, which is how u2b2_set_location changes the atom in place.
CDB_ATOM_NODE* U2B2_TCL_IMPL::get_atom(unsigned atom_id) const {
    CDB_ATOM_NETLIST const* const atoms = get_atom_netlist();
    if (!atoms)
        return nullptr;
    for (auto node = atoms->begin_node_list(); node != atoms->end_node_list(); ++node) {
        if (node->get_id() == atom_id)
            return &*node;
    }
    return nullptr;
}

// Works in a fixed order: chip entry, part, device, bundle. A missing entry returns before
// anything is opened or published; later failures are fatal checks, not user errors.
CDB_CHIP_DB_ENTRY* u2b2_read_atom_netlist() {
    CDB_CHIP_DB_ENTRY* const chip_entry = ctcl_get_tcl_atom_netlist_chip_db_entry();
    if (!chip_entry)
        return nullptr;

    std::string const device_name = chip_entry->get_device_name();
    U2B2_CDB_CHECK_MSG(dstr_exists_dev_part_enum_by_string(device_name),
                       "::dstr_exists_dev_part_enum_by_string( device_name.c_str() )");
    DEV_PART_ENUM const part = dstr_get_dev_part_enum_by_string(device_name);
    // An open device is compared and not replaced, so a netlist for another part stops at the
    // check. Only when no device is open is one created for the netlist's part.
    if (DEV_DEVICE const* const device = DMGR_UTILITY::get_current_device()) {
        DEV_PART_INFO const* const part_info = device->get_part_info();
        U2B2_CDB_CHECK(part_info != NULL);
        U2B2_CDB_CHECK(part_info->get_part() == part);
    } else {
        bool const success = DMGR_UTILITY::create_device(part);
        U2B2_CDB_CHECK_MSG(success, "success");
    }

    // A bundle that already exists is kept with its contents. A new one gets its chip before it is
    // published, so nobody can fetch it without one.
    if (!DBCM_BUNDLE_SINGLETON::get_bundle()) {
        auto* const bundle = new DBCM_BUNDLE;
        bundle->m_chip = DBCM_DB_MANAGER::get_or_create_instance()->create_chip(u2b2_get_part_enum());
        DBCM_BUNDLE_SINGLETON::create_instance(bundle);
    }
    return chip_entry;
}

bool u2b2_read_re_netlist(std::string const& file, CDB_ATOM_NETLIST* atom_netlist,
                          CDB_RE_NETLIST* re_netlist) {
    U2B2_CDB_CHECK(atom_netlist != NULL);
    U2B2_CDB_CHECK(re_netlist != NULL);
    std::unique_ptr<RCF_WRAPPER> const rcf(rcf_drl_rcf_wrapper_factory());
    U2B2_CDB_CHECK(rcf != NULL);
    // The order matters: a file that cannot be read returns before the netlists are touched. Both
    // failures give the same false, and the wrapper is freed on either path.
    if (!rcf->read_file(file, 0, 0) || !rcf->apply_to_netlists(atom_netlist, re_netlist, 0))
        return false;
    u2b2_cdb_msg_debug("Successfully read RCF file");
    return true;
}

// The entry is used without a null test, so the caller must hold one.
bool u2b2_write_re_netlist(std::string const& file, CDB_CHIP_DB_ENTRY* chip_entry) {
    CDB_ATOM_NETLIST* const atom_netlist = chip_entry->get_atom_netlist();
    U2B2_CDB_CHECK(atom_netlist != NULL);
    std::unique_ptr<RCF_WRAPPER> const rcf(rcf_drl_rcf_wrapper_factory());
    U2B2_CDB_CHECK(rcf != NULL);
    rcf->set_chip_entry(chip_entry, 0);
    rcf->set_atom_netlist(atom_netlist, 4);
    return rcf->write_file(file, 1, 0, atom_netlist, 0);
}

namespace {

void set_int_result(Tcl_Interp* interp, int value) {
    // The new object starts without a reference and the interpreter takes its own, so nothing is
    // released here.
    Tcl_SetObjResult(interp, Tcl_NewIntObj(value));
}

/// The interface, after setting the error when there is none.
U2B2_TCL_INTERFACE* interface_or_error(Tcl_Interp* interp) {
    U2B2_TCL_INTERFACE* const tcl_interface = U2B2_TCL_INTERFACE::get_instance();
    // Only the message is set here; callers that receive null must return ZTCL_ERROR themselves.
    if (!tcl_interface)
        ztcl_error_msg(interp, "%s", U2B2_CDB_ERROR_NO_INTERFACE);
    return tcl_interface;
}

} // namespace

namespace u2b2_cdb_tcl {

int u2b2_read_atom_netlist(Tcl_Interp* interp, ZTCL_ARGS const&) {
    U2B2_TCL_INTERFACE* const tcl_interface = interface_or_error(interp);
    if (!tcl_interface)
        return ZTCL_ERROR;
    // The leading :: is needed: inside this namespace the plain name finds the command itself,
    // which hides the global function.
    CDB_CHIP_DB_ENTRY* const entry = ::u2b2_read_atom_netlist();
    if (!entry)
        return ztcl_error_msg(interp, "%s", U2B2_CDB_ERROR_NO_TCL_NETLIST);
    // Reached only on success, so a failed read leaves the previously held entry in place.
    tcl_interface->set_chip_entry(entry);
    set_int_result(interp, 1);
    return ZTCL_OK;
}

int u2b2_read_re_netlist(Tcl_Interp* interp, ZTCL_ARGS const& args) {
    U2B2_TCL_INTERFACE* const tcl_interface = interface_or_error(interp);
    if (!tcl_interface)
        return ZTCL_ERROR;
    // A missing atom netlist is the user's error; a missing RE netlist would instead stop at the
    // check in the global function.
    if (!tcl_interface->get_atom_netlist())
        return ztcl_error_msg(interp, "%s", U2B2_CDB_ERROR_NO_ATOM_NETLIST);
    std::string const& file = args.get_one_arg_pos_option(U2B2_CDB_AUTO_ARGUMENT_FILENAME);
    if (!::u2b2_read_re_netlist(file, tcl_interface->get_atom_netlist(), tcl_interface->get_re_netlist()))
        return ztcl_error_msg(interp, "%s", U2B2_CDB_ERROR_READ_RE);
    set_int_result(interp, 1);
    return ZTCL_OK;
}

int u2b2_write_re_netlist(Tcl_Interp* interp, ZTCL_ARGS const& args) {
    U2B2_TCL_INTERFACE* const tcl_interface = interface_or_error(interp);
    if (!tcl_interface)
        return ZTCL_ERROR;
    // Also proves that a chip entry is held, since get_re_netlist gives null without one; the
    // write below depends on that.
    if (!tcl_interface->get_re_netlist())
        return ztcl_error_msg(interp, "%s", U2B2_CDB_ERROR_NOT_LOADED);
    std::string const& file = args.get_one_arg_pos_option(U2B2_CDB_AUTO_ARGUMENT_FILENAME);
    if (!::u2b2_write_re_netlist(file, tcl_interface->get_chip_entry()))
        return ztcl_error_msg(interp, "%s", U2B2_CDB_ERROR_WRITE_RE);
    set_int_result(interp, 1);
    return ZTCL_OK;
}

int u2b2_set_location(Tcl_Interp* interp, ZTCL_ARGS const& args) {
    unsigned const atom_id = args.get_uint_arg_option(U2B2_CDB_AUTO_ARGUMENT_ATOM_ID);
    std::string const& text = args.get_one_arg_pos_option(U2B2_CDB_AUTO_ARGUMENT_LOCATION);

    DEV_DEVICE const* const device = DMGR_UTILITY::get_current_device();
    if (!device)
        return ztcl_error_msg(interp, "%s", U2B2_CDB_ERROR_NO_DEVICE_LOADED);
    DEV_BASIC_INFO const* const basic_info = device->get_basic_info();
    if (!basic_info)
        return ztcl_error_msg(interp, "%s", U2B2_CDB_ERROR_NO_PART_INFO);
    DLOC_TRANSLATOR const* const translator = dloc_get_translator(basic_info->get_part_enum());
    U2B2_CDB_CHECK(translator != NULL);

    DEV_ELEMENT_ENUM element = DEV_ELEMENT_INVALID;
    unsigned gid = 0;
    // An unknown location is an answer of 0, not a Tcl error. It is tested before the interface
    // and the netlist, so a bad name gives 0 even when neither exists.
    if (!translator->get_element_and_gid(text, &element, &gid)) {
        set_int_result(interp, 0);
        return ZTCL_OK;
    }

    U2B2_TCL_INTERFACE* const tcl_interface = interface_or_error(interp);
    if (!tcl_interface)
        return ZTCL_ERROR;
    if (!tcl_interface->get_atom_netlist())
        return ztcl_error_msg(interp, "%s", U2B2_CDB_ERROR_NO_ATOM_NETLIST);
    CDB_ATOM_NODE* const atom = tcl_interface->get_atom(atom_id);
    if (!atom) {
        set_int_result(interp, 0);
        return ZTCL_OK;
    }
    // The only change to the netlist, made after every test has passed, so an earlier return moves
    // nothing.
    atom->set_location(element, gid);
    set_int_result(interp, 1);
    return ZTCL_OK;
}

} // namespace u2b2_cdb_tcl
