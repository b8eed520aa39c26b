// Stands for a sibling library that is loaded by name: it answers who it is.

#include "host/core/host_api.h"

extern "C" HOST_EXPORT char const* drl_sibling_name() {
    return SIBLING_NAME;
}
