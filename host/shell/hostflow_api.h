// The export mark of the host's flow library, for the shell's tests.
#pragma once

#include "host/core/host_api.h"

#define HOSTFLOW_API HOST_EXPORT
