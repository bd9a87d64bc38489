// The failing operator new.
#include "support/allocation_failure.h"

#include <cstdlib>
#include <new>

// ThreadSanitizer's runtime brings its own operator new and delete, which
// cannot be replaced: there allocations never fail on demand.
#if defined(__SANITIZE_THREAD__)
#define ZARNIK_NO_FAILING_NEW 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define ZARNIK_NO_FAILING_NEW 1
#endif
#endif

namespace {
thread_local long fail_countdown = -1;  // -1: unarmed
thread_local bool fail_after = false;
thread_local bool failed = false;
}  // namespace

#ifndef ZARNIK_NO_FAILING_NEW
void* operator new(size_t size) {
  if (fail_countdown >= 0 && fail_countdown-- == 0) {
    if (fail_after) fail_countdown = 0;
    failed = true;
    throw std::bad_alloc();
  }
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// Every other form too, so that no block from one allocator reaches another
// (the library mixes them: a nothrow new freed by a sized delete).
void* operator new[](size_t size) { return ::operator new(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  try {
    return ::operator new(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
  return ::operator new(size, std::nothrow);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
#endif

namespace zarnik::test {

bool allocation_failure_available() {
#ifdef ZARNIK_NO_FAILING_NEW
  return false;
#else
  return true;
#endif
}

void arm_allocation_failure(long k, bool every_after) {
  failed = false;
  fail_after = every_after;
  fail_countdown = k;
}

bool disarm_allocation_failure() {
  fail_countdown = -1;
  fail_after = false;
  return failed;
}

AllocationFailurePause::AllocationFailurePause() : saved_(fail_countdown) { fail_countdown = -1; }
AllocationFailurePause::~AllocationFailurePause() { fail_countdown = saved_; }

}  // namespace zarnik::test
