#pragma once

/// Registers the persisted classes of the library with the archives. Run once, at load.
void u2b2_cfg_register_classes();
