// The stack the engine's recursive work runs on. The compiler may call a
// macro on any thread, with any stack left (rustc grows its stack in
// segments of its own, whose bounds the thread's attributes do not show), so
// the entry point runs each call on a stack the engine allocates for it, and
// the parser's recursion guard asks how much of that stack is left.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zarnik {

// Size of the stack allocated for one call: deep enough for the parser's
// deepest nesting in an unoptimised build. Only the pages a call touches
// are ever written, so a normal item costs a few of them.
constexpr size_t kEngineStackBytes = size_t{16} << 20;

// What a recursive step must keep free below itself: room for the leaf
// work between two guards (building an error message, growing a vector),
// and for a signal handler that runs on the current stack.
constexpr size_t kStackReserveBytes = size_t{96} << 10;

// Calls `fn(arg)` on a stack allocated for the call where the platform can
// switch stacks (x86_64 and aarch64 outside Windows), otherwise on the
// current one. `fn` must not throw. While it runs, `stack_floor()` on this
// thread is the lowest address the call may use.
void run_on_engine_stack(void (*fn)(void*), void* arg);

// The lowest stack address the current engine call may use, reserve
// included. Outside `run_on_engine_stack` (the syntax layer called directly
// by tests and tools), the current thread's stack where its bounds can be
// read, else a budget below the caller.
uintptr_t stack_floor();

// The address of a local of the caller, as a measure of the stack pointer.
inline uintptr_t stack_position(const void* local) { return reinterpret_cast<uintptr_t>(local); }

}  // namespace zarnik
