// Where the installed data files of a device, a part or a family are.
//
// Every data file may be installed under several names: per device, per part, per family, with or without a
// speed grade or a variant, as a ".ddb" archive or as text. The search tries the names of a file type in a
// fixed order, most specific first, and takes the first that exists.
#pragma once

#include "ddb/dev/dev_module.h"
#include "host/core/fio_path.h"

class DEV_API DEV_PATH {
public:
    /// Whether the path names a ".ddb" archive: its extension is "ddb", in any case. Every loader chooses
    /// between the archive and the text reader by it.
    static bool is_pdb_file(FIO_PATH const& path);
};
