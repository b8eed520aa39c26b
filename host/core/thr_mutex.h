// The platform's mutex.
#pragma once

#include "host/core/host_api.h"

struct THR_MUTEX;

HOST_API THR_MUTEX* thr_mutex_create();
HOST_API void thr_mutex_lock(THR_MUTEX* mutex);
HOST_API void thr_mutex_unlock(THR_MUTEX* mutex);
HOST_API void thr_mutex_destroy(THR_MUTEX* mutex);

/// Owns one mutex. It fits std::lock_guard.
class THR_MUTEX_OBJ {
public:
    THR_MUTEX_OBJ() = default;
    ~THR_MUTEX_OBJ() { thr_mutex_destroy(m_mutex); }

    THR_MUTEX_OBJ(THR_MUTEX_OBJ const&) = delete;
    THR_MUTEX_OBJ& operator=(THR_MUTEX_OBJ const&) = delete;

    void lock() { thr_mutex_lock(m_mutex); }
    void unlock() { thr_mutex_unlock(m_mutex); }

private:
    THR_MUTEX* m_mutex = thr_mutex_create();
};
