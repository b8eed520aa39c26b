// The commands that load the post-fit results and answer from them: the load itself, the port-map queries,
// the coverage check and the self-test of the atom view.

#include "db/u2b2/framework/a2c_interface_impl.h"
#include "db/u2b2/framework/u2b2_blc_walker.h"
#include "db/u2b2/framework/u2b2_port_map_db.h"
#include "db/u2b2/framework/u2b2_port_mapping_coverage_check_op.h"
#include "db/u2b2/netlist/u2b2_netlist_factory.h"
#include "db/u2b2/tcl/u2b2_cdb_tcl_args_auto.h"
#include "db/u2b2/tcl/u2b2_cdb_tcl_impl.h"
#include "ddb/dev/model/dev_device.h"
#include "ddb/dev/model/dev_die_info.h"
#include "host/core/ztcl_args.h"
#include "host/core/ztcl_package.h"
#include "host/design/cdb_chip_db_entry.h"
#include "host/design/dbcm_chip.h"
#include "host/design/dmgr_utility.h"
#include "host/design/project.h"
#include "host/die/zord_die_info.h"
#include "host/names/db_port_type_enums.h"

#include <tcl.h>

#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

/// The die data that a load needs, by the kind that the die loads them under.
constexpr int s_die_data_kinds[] = {4, 2, 1};

/// What the previous load published and the package therefore frees when the next one replaces it.
struct LOADED_RESULTS {
    std::unique_ptr<U2B2_PORT_MAP_DB> m_port_map_db;
    std::unique_ptr<U2B2_BLC_WALKER> m_walker;
};

LOADED_RESULTS& loaded_results() {
    static LOADED_RESULTS results;
    return results;
}

void set_int_result(Tcl_Interp* interp, int value) {
    Tcl_SetObjResult(interp, Tcl_NewIntObj(value));
}

/// The bundle of a load, after setting the error when there is none or it lacks its device or port maps.
DBCM_BUNDLE const* loaded_bundle_or_error(Tcl_Interp* interp) {
    DBCM_BUNDLE const* const bundle = DBCM_BUNDLE_SINGLETON::get_bundle();
    if (!bundle)
        return ztcl_error_msg(interp, "%s", U2B2_CDB_ERROR_NO_BUNDLE), nullptr;
    if (!bundle->get_device())
        return ztcl_error_msg(interp, "%s", U2B2_CDB_ERROR_NO_DEVICE), nullptr;
    if (!bundle->m_port_map_db)
        return ztcl_error_msg(interp, "%s", U2B2_CDB_ERROR_NO_PORT_MAP), nullptr;
    return bundle;
}

/// The map that the options ask for, with -timing before -top_level; none when neither is given.
std::optional<U2B2_PORT_MAP_TYPE_ENUM> map_kind(ZTCL_ARGS const& args) {
    if (args.get_no_arg_option(U2B2_CDB_AUTO_ARGUMENT_TIMING))
        return TIMING;
    if (args.get_no_arg_option(U2B2_CDB_AUTO_ARGUMENT_TOP_LEVEL))
        return TOP_LEVEL;
    return std::nullopt;
}

/// The port that a name means: an input port type, then an output port type, then a register name with
/// the register flag, the unregister flag and neither. The first that has a map of the kind wins; flags are
/// part of a port's key, so each is tried. A name that no port was ever mapped under has no map: its
/// symbols are interned here, and nothing is mapped under them.
U2B2_PORT_MAP_DB::PORT_ID_LIST const& ports_of(U2B2_PORT_MAP_DB const& port_maps, unsigned atom_id,
                                               std::string const& name, unsigned offset,
                                               U2B2_PORT_MAP_TYPE_ENUM kind) {
    std::vector<U2B2_LOGICAL_PORT> candidates;
    for (VSYM const name_space : {U2B2_LOGICAL_PORT::ITERM, U2B2_LOGICAL_PORT::OTERM})
        candidates.emplace_back(atom_id, VSYM::use(name_space, name), offset);
    VSYM const register_port = VSYM::use(U2B2_LOGICAL_PORT::REGISTER, name);
    for (int const flags : {1, 2, 0}) {
        U2B2_LOGICAL_PORT& candidate = candidates.emplace_back(atom_id, register_port, offset);
        candidate.m_is_register = flags == 1;
        candidate.m_is_unregister = flags == 2;
    }
    for (U2B2_LOGICAL_PORT const& candidate : candidates) {
        U2B2_PORT_MAP_DB::PORT_ID_LIST const& ports = port_maps.get(candidate, kind);
        if (!ports.empty())
            return ports;
    }
    return port_maps.get(U2B2_LOGICAL_PORT(), kind);
}

} // namespace

Tcl_Obj* port_mapping_helper(Tcl_Interp*, DBCM_DEVICE const* device, std::span<VGL::UID32 const> ports) {
    if (ports.empty())
        return nullptr;
    Tcl_Obj* const list = Tcl_NewListObj(0, nullptr);
    for (VGL::UID32 const port : ports) {
        std::string const text =
            device->get_port_path(port)->get_path("/", true) + "/" + device->get_port_name(port).cname();
        Tcl_ListObjAppendElement(nullptr, list, Tcl_NewStringObj(text.data(), static_cast<int>(text.size())));
    }
    return list;
}

bool u2b2_load_post_fit_db() {
    U2B2_TCL_INTERFACE* const tcl_interface = U2B2_TCL_INTERFACE::get_instance();
    if (!tcl_interface)
        return false;

    std::shared_ptr<PJC_PROJECT> const project = PJC_PROJECT::get_current_project();
    U2B2_CDB_CHECK(project != NULL);
    std::shared_ptr<PJC_REVISION> const revision = project->get_current_revision();
    U2B2_CDB_CHECK(revision != NULL);
    std::string const project_name = project->get_name();
    std::string const revision_name = revision->get_name();
    std::string const database_path = vcu_get_project_db_path(project_name);

    std::unique_ptr<CMP_FACADE> const facade(vcu_create_facade(project_name, database_path, revision_name));
    U2B2_CDB_CHECK(facade != NULL);
    HDB_CMP_ACTION_PT_INSTANCE* const cap_inst = facade->get_action_point_instance(revision_name, 0);
    U2B2_CDB_CHECK(cap_inst != NULL);
    facade->set_action_point_instance(cap_inst, 0);
    CDB_DB_ENTRIES const* const db_entries = CDB_CMP_ENTRY::get_db_entries(cap_inst);
    U2B2_CDB_CHECK(db_entries != NULL);
    CDB_CHIP_DB_ENTRY* const chip_entry = db_entries->get_chip_db_entry(0);
    U2B2_CDB_CHECK(chip_entry != NULL);

    bool const success = DMGR_UTILITY::create_device(chip_entry->get_part_enum());
    U2B2_CDB_CHECK_MSG(success, "success");
    DEV_DEVICE* const device = DMGR_UTILITY::get_current_device();
    U2B2_CDB_CHECK(device != NULL);
    DEV_DIE_INFO* const die_info = device->get_die_info();
    U2B2_CDB_CHECK(die_info != NULL);
    ZORD_DIE_INFO* const zor_die_info = die_info->cast_to_zor_die_info();
    U2B2_CDB_CHECK(zor_die_info != NULL);

    bool result = true;
    for (int const kind : s_die_data_kinds) {
        if (!zor_die_info->load_die_data(kind)) {
            result = false;
            break;
        }
    }

    tcl_interface->set_chip_entry(chip_entry);
    DBCM_DB_MANAGER* const mgr = DBCM_DB_MANAGER::get_or_create_instance();
    U2B2_CDB_CHECK(mgr != NULL);
    DBCM_CHIP* const chip = mgr->read_chip();
    U2B2_CDB_CHECK(chip != NULL);
    std::unique_ptr<U2B2_PORT_MAP_DB> port_map_db(U2B2_PORT_MAP_DB::read_from_pdb());
    U2B2_CDB_CHECK(port_map_db != NULL);
    auto blc_walker = std::make_unique<U2B2_BLC_WALKER>();
    U2B2_CDB_CHECK(blc_walker != NULL);

    // The bundle of an earlier read or load gives way; what an earlier load made goes with it.
    if (DBCM_BUNDLE_SINGLETON::get_bundle())
        DBCM_BUNDLE_SINGLETON::destroy_instance();
    LOADED_RESULTS& loaded = loaded_results();
    loaded.m_port_map_db = std::move(port_map_db);
    loaded.m_walker = std::move(blc_walker);
    auto* const bundle = new DBCM_BUNDLE;
    bundle->m_chip = chip;
    bundle->m_atom_netlist = chip_entry->get_atom_netlist();
    bundle->m_port_map_db = loaded.m_port_map_db.get();
    bundle->m_walker = loaded.m_walker.get();
    DBCM_BUNDLE_SINGLETON::create_instance(bundle);

    A2C_INTERFACE::get_or_create_instance();
    return result;
}

namespace u2b2_cdb_tcl {

int u2b2_load_post_fit_db(Tcl_Interp* interp, ZTCL_ARGS const&) {
    if (!U2B2_TCL_INTERFACE::get_instance())
        return ztcl_error_msg(interp, "%s", U2B2_CDB_ERROR_NO_INTERFACE);
    set_int_result(interp, ::u2b2_load_post_fit_db() ? 1 : 0);
    return ZTCL_OK;
}

int get_port_mapping(Tcl_Interp* interp, ZTCL_ARGS const& args) {
    DBCM_BUNDLE const* const bundle = loaded_bundle_or_error(interp);
    if (!bundle)
        return ZTCL_ERROR;
    std::optional<U2B2_PORT_MAP_TYPE_ENUM> const kind = map_kind(args);
    if (!kind)
        return ztcl_error_msg(interp, "%s", U2B2_CDB_ERROR_NO_MAP_KIND);

    U2B2_PORT_MAP_DB::PORT_ID_LIST const& ports =
        ports_of(*bundle->m_port_map_db, args.get_uint_arg_option(U2B2_CDB_AUTO_ARGUMENT_ATOM_ID),
                 args.get_one_arg_option(U2B2_CDB_AUTO_ARGUMENT_PORT),
                 args.get_uint_arg_option(U2B2_CDB_AUTO_ARGUMENT_OFFSET), *kind);
    if (Tcl_Obj* const list = port_mapping_helper(interp, bundle->get_device(), ports))
        Tcl_SetObjResult(interp, list);
    else
        set_int_result(interp, 0);
    return ZTCL_OK;
}

int get_all_port_mappings(Tcl_Interp* interp, ZTCL_ARGS const& args) {
    DBCM_BUNDLE const* const bundle = loaded_bundle_or_error(interp);
    if (!bundle)
        return ZTCL_ERROR;
    std::optional<U2B2_PORT_MAP_TYPE_ENUM> const kind = map_kind(args);
    if (!kind)
        return ztcl_error_msg(interp, "%s", U2B2_CDB_ERROR_NO_MAP_KIND);

    U2B2_PORT_MAP_DB const& port_maps = *bundle->m_port_map_db;
    auto const& map = *kind == TIMING ? port_maps.m_port_map_timing : port_maps.m_port_map_top_level;
    Tcl_Obj* const result = Tcl_NewListObj(0, nullptr);
    for (auto const& [logical_port, ports] : map) {
        if (Tcl_Obj* const list = port_mapping_helper(interp, bundle->get_device(), ports))
            Tcl_ListObjAppendElement(nullptr, result, list);
    }
    Tcl_SetObjResult(interp, result);
    return ZTCL_OK;
}

int run_port_map_check(Tcl_Interp* interp, ZTCL_ARGS const& args) {
    DBCM_BUNDLE const* const bundle = loaded_bundle_or_error(interp);
    if (!bundle)
        return ZTCL_ERROR;
    bool const top = args.get_no_arg_option(U2B2_CDB_AUTO_ARGUMENT_TOP_LEVEL);
    bool const timing = args.get_no_arg_option(U2B2_CDB_AUTO_ARGUMENT_TIMING);
    if (top == timing)
        return ztcl_error_msg(interp, "%s", U2B2_CDB_ERROR_NOT_ONE_MAP_KIND);

    U2B2_PORT_MAP_COVERAGE_CHECK_OP check(bundle);
    if (top) {
        u2b2_cdb_msg_debug("Running top-level port map check");
        check.work(TOP_LEVEL);
    } else {
        u2b2_cdb_msg_debug("Running timing port map check");
        check.work(TIMING);
    }

    // {type name, {ports with a map, ports that need one}} for each block type counted, in the table's order.
    Tcl_Obj* const result = Tcl_NewListObj(0, nullptr);
    for (auto const& [type, counts] : check.m_intent_type_stats) {
        Tcl_Obj* const pair[] = {Tcl_NewIntObj(static_cast<int>(counts.first)),
                                 Tcl_NewIntObj(static_cast<int>(counts.second))};
        Tcl_Obj* const element[] = {Tcl_NewStringObj(type.cname(), -1), Tcl_NewListObj(2, pair)};
        Tcl_ListObjAppendElement(nullptr, result, Tcl_NewListObj(2, element));
    }
    Tcl_SetObjResult(interp, result);
    return ZTCL_OK;
}

int u2b2_atom_netlist_proxy_test(Tcl_Interp* interp, ZTCL_ARGS const&) {
    U2B2_TCL_INTERFACE::create_instance(nullptr);
    ::u2b2_load_post_fit_db();

    U2B2_NETLIST::ATOM_NETLIST_PROTOTYPE prototype(U2B2_TCL_INTERFACE::get_instance()->get_chip_entry(), 1);
    U2B2_NETLIST::NODE_ITERATOR_PTR const node = prototype.node_begin();
    U2B2_NETLIST::NODE_ITERATOR_PTR const end = prototype.node_end();
    for (; *node != *end; ++*node) {
        U2B2_NETLIST::NODE_PTR const atom = **node;
        if (atom)
            std::cout << atom->get_id();
    }
    std::cout.flush();
    set_int_result(interp, 1);
    return ZTCL_OK;
}

} // namespace u2b2_cdb_tcl
