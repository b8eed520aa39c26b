#include "ddb/dev/files/dev_path.h"

#include "host/core/gen_string.h"

bool DEV_PATH::is_pdb_file(FIO_PATH const& path) {
    return gen_stricmp("ddb", path.extension()) == 0;
}
