#include "host/core/vtl_zofstream.h"

#include "host/core/msg.h"

void VTL_ZOFSTREAM::open(FIO_PATH const& path, std::ios::openmode mode, bool compress, char const* key, int,
                         int, bool encrypt) {
    MSG_CHECK_MSG(!compress && !encrypt && !key, "VTL_ZOFSTREAM writes plain files only");
    std::ofstream::open(path.fullpath(), mode | m_mode);
}
