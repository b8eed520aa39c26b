// The mapping flow as the product's fitter runs it once a chip is placed: the libraries' shared steps, every
// creator of the chip's family over every block instance of every layer, and the saving of the results in
// the current revision's project database. The libraries offer the steps; the order is the host's.
#pragma once

#include "host/shell/hostflow_api.h"

#include "host/shell/host_flow_creators.h"

#include <span>
#include <string>

class CDB_CHIP_DB_ENTRY;

/// What a run did, for the caller to report.
struct HOST_FLOW_RESULT {
    unsigned m_layers = 0;
    /// The configurations populated and mapped.
    unsigned m_configurations = 0;
    /// Every file was written. When one was not, `m_error` names it; the others were still written.
    bool m_saved = false;
    std::string m_error;
};

/// Runs the flow over the chip, which the caller keeps, with the creators given. Needs a current project
/// with a revision; the chip's part must have a device and a block model. A bundle published before, such
/// as the post-fit queries' load, is withdrawn: the run replaces the chips it stands on.
HOSTFLOW_API HOST_FLOW_RESULT host_run_mapping_flow(
    CDB_CHIP_DB_ENTRY* chip, std::span<HOST_FLOW_CREATOR const> creators = host_flow_creators());

/// The file in which the flow saves the chip itself for the current revision.
HOSTFLOW_API std::string host_chip_file_path();
