#include "host/core/thr_mutex.h"

#include <mutex>

struct THR_MUTEX : std::mutex {};

THR_MUTEX* thr_mutex_create() {
    return new THR_MUTEX;
}

void thr_mutex_lock(THR_MUTEX* mutex) {
    mutex->lock();
}

void thr_mutex_unlock(THR_MUTEX* mutex) {
    mutex->unlock();
}

void thr_mutex_destroy(THR_MUTEX* mutex) {
    delete mutex;
}
