// Test support: operator new that fails on demand, to drive the engine's
// out-of-memory paths. Linking this file replaces the global operator new
// and delete of the test binary (CMake links it into engine_tests alone);
// unarmed they are malloc and free.
#pragma once

namespace zarnik::test {

// False where the operators cannot be replaced (under ThreadSanitizer).
bool allocation_failure_available();

// Makes allocation number `k` (0 the next) of this thread throw
// std::bad_alloc, and with `every_after` every one after it too.
void arm_allocation_failure(long k, bool every_after);
// Disarms; returns whether an allocation failed since arming.
bool disarm_allocation_failure();

// Keeps this thread's allocations from failing while it lives (code the
// test does not mean to fail, such as a sink's copy).
class AllocationFailurePause {
 public:
  AllocationFailurePause();
  ~AllocationFailurePause();
  AllocationFailurePause(const AllocationFailurePause&) = delete;
  AllocationFailurePause& operator=(const AllocationFailurePause&) = delete;

 private:
  long saved_;
};

}  // namespace zarnik::test
