#pragma once

/// Registers the persisted classes of the library with the archives. Run once, at load.
void mapforge_register_classes();
