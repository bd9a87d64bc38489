// The stack the engine's recursive work runs on. The compiler may call a
// macro on any thread, with any stack left (rustc grows its stack in
// segments of its own, whose bounds the thread's attributes do not show), so
// the entry point runs each call on a stack the engine reserves for it, and
// the parser's recursion guard measures how much of the stack it has used.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zarnik {

// Size of the stack allocated for one call. Only the pages a call touches
// are ever committed (a normal item touches a few dozen KiB at -O0), and
// the allocator hands the same block to the next call, pages still mapped:
// a fresh mapping per call would cost a page fault per page touched, about
// a tenth of a normal item's expansion.
constexpr size_t kEngineStackBytes = size_t{16} << 20;

// What one parse may use of the engine stack: all of it but room for the
// handler frames above the parse and the reserve below.
constexpr size_t kParseStackBytes = kEngineStackBytes - (size_t{1} << 20);

// What a recursive step must keep free below itself: room for the leaf
// work between two guards (building an error message, growing a vector),
// and for a signal handler that runs on the current stack.
constexpr size_t kStackReserveBytes = size_t{96} << 10;

// Calls `fn(arg)` on a stack reserved for the call where the platform can
// switch stacks (x86_64 and aarch64 on Linux and macOS), otherwise on the
// current one. False, without calling `fn`, when no stack could be
// reserved. `fn` must not throw.
bool run_on_engine_stack(void (*fn)(void*), void* arg);

// The lowest address a recursion that starts at `start` may reach, reserve
// included: the thread's own stack bottom when its bounds can be read and
// `start` lies in them; otherwise (an engine stack, or a stack segment of
// unknown size) `kParseStackBytes` below `start` where the engine switches
// stacks, a conservative budget where it cannot.
uintptr_t stack_floor_below(uintptr_t start);

// The address of a local of the caller, as a measure of the stack pointer.
inline uintptr_t stack_position(const void* local) { return reinterpret_cast<uintptr_t>(local); }

}  // namespace zarnik
