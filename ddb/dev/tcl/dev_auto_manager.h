// The built command objects of ::veltrix::device, one for each command, built the first time it runs.
#pragma once

#include "ddb/dev/dev_module.h"
#include "ddb/dev/tcl/dev_tcl_commands.h"
#include "h/tcl_command_frame_sys.h"

class DEV_API DEV_AUTO_MANAGER {
public:
    /// Made on first use with all slots empty; it lives until the process ends.
    static DEV_AUTO_MANAGER& get_instance();

    /// The slot's command, built from the definition when the slot is empty. The manager keeps it.
    ZTCL_CMD* register_command(int slot, ZTCL_CMD_DEFINITION const* definition);

    ~DEV_AUTO_MANAGER();

    DEV_AUTO_MANAGER(DEV_AUTO_MANAGER const&) = delete;
    DEV_AUTO_MANAGER& operator=(DEV_AUTO_MANAGER const&) = delete;

private:
    DEV_AUTO_MANAGER() = default;

    TCL_COMMAND_SLOTS<DEV_TCL_COMMAND_COUNT> m_commands;
};
