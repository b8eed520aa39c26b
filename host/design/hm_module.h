// What every file of the host's models needs: the export mark and the checks.
//
// The models stand in for the product's symbol library, compiler database, block configuration model,
// device architecture model and project framework. They answer from the data that a builder gave them and
// refuse every name that they do not hold.
#pragma once

#include "host/core/mem_containers.h"
#include "host/core/msg.h"

#include <deque>

#define HM_API HOST_EXPORT
#define HM_MODULE_TAG "HM"

#define HM_CHECK(condition) MSG_CHECK_AS(HM_MODULE_TAG, condition, #condition)
#define HM_CHECK_MSG(condition, message) MSG_CHECK_AS(HM_MODULE_TAG, condition, message)
/// A deque whose chunks the memory tracker counts.
template <class T>
using HM_DEQUE = std::deque<T, MEM_STL_ALLOCATOR<T>>;

#define HM_FATAL(message) MSG_INTERNAL_ERROR::report(message, HM_MODULE_TAG, __FILE__, __LINE__)
