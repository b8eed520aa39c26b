#include "ddb/dev/tcl/dev_auto_manager.h"

#include "host/core/ztcl_cmd.h"

#include <new>

DEV_AUTO_MANAGER& DEV_AUTO_MANAGER::get_instance() {
    static DEV_AUTO_MANAGER instance;
    return instance;
}

ZTCL_CMD* DEV_AUTO_MANAGER::register_command(int slot, ZTCL_CMD_DEFINITION const* definition) {
    DEV_CHECK(slot >= 0 && slot < DEV_TCL_COMMAND_COUNT);
    ZTCL_CMD*& command = m_commands[static_cast<std::size_t>(slot)];
    if (!command)
        command = new (mem_new_wrapper(sizeof(ZTCL_CMD), mem_this_module(), __FILE__)) ZTCL_CMD(definition);
    return command;
}

DEV_AUTO_MANAGER::~DEV_AUTO_MANAGER() {
    for (ZTCL_CMD*& command : m_commands) {
        if (command) {
            command->~ZTCL_CMD();
            mem_delete_wrapper(command);
            command = nullptr;
        }
    }
}
