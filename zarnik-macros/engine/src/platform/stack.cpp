// Running a call on a stack of its own: a block from the allocator and a few
// instructions per platform that move the stack pointer, call, and move it
// back; elsewhere the call runs where it is, bounded by what can be read of
// the thread's stack.
#include "platform/stack.h"

#include <new>

// ThreadSanitizer keeps a shadow of each thread's stack and crashes when the
// stack pointer leaves it; under it, calls run in place like elsewhere.
#if defined(__SANITIZE_THREAD__)
#define ZARNIK_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define ZARNIK_TSAN 1
#endif
#endif
#ifndef ZARNIK_TSAN
#define ZARNIK_TSAN 0
#endif

#if (defined(__linux__) || defined(__APPLE__)) && defined(__GNUC__) && \
    (defined(__x86_64__) || defined(__aarch64__)) && !ZARNIK_TSAN
#define ZARNIK_OWN_STACK 1
#else
#define ZARNIK_OWN_STACK 0
#endif

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#elif defined(__APPLE__) || defined(__linux__)
#include <pthread.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define ZARNIK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZARNIK_ASAN 1
#endif
#endif
#ifndef ZARNIK_ASAN
#define ZARNIK_ASAN 0
#endif

#if ZARNIK_ASAN
// AddressSanitizer must be told when a thread moves to another stack.
extern "C" void __sanitizer_start_switch_fiber(void** fake_stack_save, const void* bottom,
                                               size_t size);
extern "C" void __sanitizer_finish_switch_fiber(void* fake_stack_save, const void** bottom_old,
                                                size_t* size_old);
#endif

namespace zarnik {
namespace {

// Without known bounds and without a stack of the engine's: what a
// recursion may use below where it starts.
constexpr size_t kUnknownStackBytes = size_t{256} << 10;

#if ZARNIK_OWN_STACK

// zarnik_call_on_stack(arg, fn, top): calls fn(arg) with the stack pointer
// at `top` (16-byte aligned) and returns on the caller's stack. The frame
// pointer holds the caller's stack pointer meanwhile, and the call frame
// information says so, so that debuggers and profilers walk through it.
#if defined(__APPLE__)
#define ZARNIK_SWITCH_SYMBOL "_zarnik_call_on_stack"
#define ZARNIK_SWITCH_PROLOGUE ".private_extern " ZARNIK_SWITCH_SYMBOL "\n"
#define ZARNIK_SWITCH_EPILOGUE ""
#else
#define ZARNIK_SWITCH_SYMBOL "zarnik_call_on_stack"
#define ZARNIK_SWITCH_PROLOGUE \
  ".hidden " ZARNIK_SWITCH_SYMBOL "\n.type " ZARNIK_SWITCH_SYMBOL ", %function\n"
#define ZARNIK_SWITCH_EPILOGUE ".size " ZARNIK_SWITCH_SYMBOL ", .-" ZARNIK_SWITCH_SYMBOL "\n"
#endif

extern "C" void zarnik_call_on_stack(void* arg, void (*fn)(void*), void* top);

#if defined(__x86_64__)
asm(".text\n"
    ".globl " ZARNIK_SWITCH_SYMBOL "\n" ZARNIK_SWITCH_PROLOGUE ".p2align 4\n" ZARNIK_SWITCH_SYMBOL
    ":\n"
    ".cfi_startproc\n"
    "  pushq %rbp\n"
    ".cfi_def_cfa_offset 16\n"
    ".cfi_offset %rbp, -16\n"
    "  movq %rsp, %rbp\n"
    ".cfi_def_cfa_register %rbp\n"
    "  movq %rdx, %rsp\n"
    "  callq *%rsi\n"
    "  movq %rbp, %rsp\n"
    "  popq %rbp\n"
    ".cfi_def_cfa %rsp, 8\n"
    "  ret\n"
    ".cfi_endproc\n" ZARNIK_SWITCH_EPILOGUE);
#elif defined(__aarch64__)
asm(".text\n"
    ".globl " ZARNIK_SWITCH_SYMBOL "\n" ZARNIK_SWITCH_PROLOGUE ".p2align 2\n" ZARNIK_SWITCH_SYMBOL
    ":\n"
    ".cfi_startproc\n"
    "  stp x29, x30, [sp, #-16]!\n"
    ".cfi_def_cfa_offset 16\n"
    ".cfi_offset x29, -16\n"
    ".cfi_offset x30, -8\n"
    "  mov x29, sp\n"
    ".cfi_def_cfa x29, 16\n"
    "  mov sp, x2\n"
    "  blr x1\n"
    "  mov sp, x29\n"
    ".cfi_def_cfa sp, 16\n"
    "  ldp x29, x30, [sp], #16\n"
    ".cfi_def_cfa_offset 0\n"
    ".cfi_restore x29\n"
    ".cfi_restore x30\n"
    "  ret\n"
    ".cfi_endproc\n" ZARNIK_SWITCH_EPILOGUE);
#endif

struct OnStack {
  void (*fn)(void*);
  void* arg;
#if ZARNIK_ASAN
  void* fake_stack = nullptr;
  const void* caller_bottom = nullptr;
  size_t caller_size = 0;
#endif
};

void run_here(void* raw) {
  OnStack& s = *static_cast<OnStack*>(raw);
#if ZARNIK_ASAN
  __sanitizer_finish_switch_fiber(nullptr, &s.caller_bottom, &s.caller_size);
#endif
  s.fn(s.arg);
#if ZARNIK_ASAN
  __sanitizer_start_switch_fiber(nullptr, s.caller_bottom, s.caller_size);
#endif
}

#endif  // ZARNIK_OWN_STACK

// The lowest usable address of the current thread's stack, when it can be
// read and `sp` lies in it; 0 otherwise.
uintptr_t thread_stack_low(uintptr_t sp) {
#if defined(_WIN32)
  ULONG_PTR low = 0, high = 0;
  GetCurrentThreadStackLimits(&low, &high);
  // The last pages are the guard and what the system keeps for handling
  // an overflow.
  low += 64 << 10;
  return sp > low && sp <= high ? static_cast<uintptr_t>(low) : 0;
#elif defined(__APPLE__)
  pthread_t self = pthread_self();
  uintptr_t high = reinterpret_cast<uintptr_t>(pthread_get_stackaddr_np(self));
  uintptr_t low = high - pthread_get_stacksize_np(self);
  return sp > low && sp <= high ? low : 0;
#elif defined(__linux__)
  pthread_attr_t attr;
  if (pthread_getattr_np(pthread_self(), &attr) != 0) return 0;
  void* addr = nullptr;
  size_t size = 0, guard = 0;
  bool got = pthread_attr_getstack(&attr, &addr, &size) == 0;
  pthread_attr_getguardsize(&attr, &guard);
  pthread_attr_destroy(&attr);
  // The guard is counted in `size` on some libcs and not on others: leave
  // it out either way.
  uintptr_t low = reinterpret_cast<uintptr_t>(addr) + guard;
  return got && sp > low && sp <= reinterpret_cast<uintptr_t>(addr) + size ? low : 0;
#else
  (void)sp;
  return 0;
#endif
}

}  // namespace

bool run_on_engine_stack(void (*fn)(void*), void* arg) {
#if ZARNIK_OWN_STACK
  unsigned char* base = new (std::nothrow) unsigned char[kEngineStackBytes];
  if (base == nullptr) return false;
  OnStack s{fn, arg};
  uintptr_t top = reinterpret_cast<uintptr_t>(base + kEngineStackBytes) & ~uintptr_t{15};
#if ZARNIK_ASAN
  __sanitizer_start_switch_fiber(&s.fake_stack, base, kEngineStackBytes);
#endif
  zarnik_call_on_stack(&s, run_here, reinterpret_cast<void*>(top));
#if ZARNIK_ASAN
  __sanitizer_finish_switch_fiber(s.fake_stack, nullptr, nullptr);
#endif
  delete[] base;
#else
  fn(arg);
#endif
  return true;
}

uintptr_t stack_floor_below(uintptr_t start) {
  uintptr_t low = thread_stack_low(start);
  if (low == 0) {
    size_t budget = ZARNIK_OWN_STACK ? kParseStackBytes : kUnknownStackBytes;
    return start > budget ? start - budget : 0;
  }
  return low + kStackReserveBytes;
}

}  // namespace zarnik
