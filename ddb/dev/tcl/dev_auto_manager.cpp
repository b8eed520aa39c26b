/*
 * Hands out the one process-wide manager and passes a command's definition to its slot, after
 * checking the slot's range.
 */
#include "ddb/dev/tcl/dev_auto_manager.h"

#include "host/core/ztcl_cmd.h"

DEV_AUTO_MANAGER& DEV_AUTO_MANAGER::get_instance() {
    static DEV_AUTO_MANAGER instance;
    return instance;
}

ZTCL_CMD* DEV_AUTO_MANAGER::register_command(int slot, ZTCL_CMD_DEFINITION const* definition) {
    DEV_CHECK(slot >= 0 && slot < DEV_TCL_COMMAND_COUNT);
    return m_commands.get(slot, definition);
}

DEV_AUTO_MANAGER::~DEV_AUTO_MANAGER() = default;
