// The error value: one message with a start and an end span, and perhaps a
// suggestion. Errors travel up as values; only the entry points turn one
// into `compile_error!`.
#pragma once

#include "tokens/string.h"
#include "tokens/token.h"

namespace zarnik {

struct Error {
  String message;
  SpanId start = kCallSite;
  SpanId end = kCallSite;
  // What the user may have meant (`PinnedDrop`), or empty: a help line
  // "did you mean `PinnedDrop`?" follows the message, which stays as it is.
  // A static text, so that an error stays as cheap to make and drop as
  // before: every Result holds one.
  Text meant;

  // An error at one span.
  static Error at(SpanId span, String message) {
    return Error{zarnik::move(message), span, span, {}};
  }
  // An error over the token trees [begin, end) of a buffer: from the first
  // tree's span to the last one's; an empty sequence points at the call site.
  static Error spanned(const TokenBuffer& buffer, uint32_t begin, uint32_t end, String message);
  static Error spanned(TokenRange r, String message) {
    return spanned(*r.buffer, r.begin, r.end, zarnik::move(message));
  }
};

// Either a value or one error. Small on purpose: no exceptions, no variants.
template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : value_(zarnik::move(value)), ok_(true) {}       // NOLINT: implicit by design
  Result(Error error) : error_(zarnik::move(error)), ok_(false) {}  // NOLINT
  bool ok() const { return ok_; }
  explicit operator bool() const { return ok_; }
  T& value() { return value_; }
  const T& value() const { return value_; }
  T& operator*() { return value_; }
  T* operator->() { return &value_; }
  Error& error() { return error_; }
  const Error& error() const { return error_; }

 private:
  T value_{};
  Error error_;
  bool ok_;
};

// Success or one error.
class [[nodiscard]] Status {
 public:
  Status() = default;
  Status(Error error) : error_(zarnik::move(error)), ok_(false) {}  // NOLINT
  bool ok() const { return ok_; }
  explicit operator bool() const { return ok_; }
  Error& error() { return error_; }
  const Error& error() const { return error_; }

 private:
  Error error_;
  bool ok_ = true;
};

// The first of the errors a reader went past. A reader that can still make
// something of the rest of its input keeps its first problem here and reads
// on; its caller reports that one error beside what was made, so that a
// mistake gets its own error and not one more for each use of what the
// reader would otherwise have dropped.
class FirstError {
 public:
  void note(Error error) {
    if (present_) return;
    error_ = zarnik::move(error);
    present_ = true;
  }
  bool present() const { return present_; }
  const Error& error() const { return error_; }

 private:
  Error error_;
  bool present_ = false;
};

// Appends "core::compile_error! { "message" }" with the start span on the
// path and `!`, the end span on the braces and the string; an error at the
// call site gets "::core::compile_error!". A help follows the message in
// the string, after a line break: "message\nhelp: did you mean `X`?".
void append_compile_error(TokenBuffer& out, const Error& error);

// The same for output that stands where items do (not in an impl, a trait
// or an extern block, where `const _` is no item): an error at the user's
// code becomes "const _: () = { extern crate core as «alias»;
// «alias»::compile_error! { "message" } };", whose path needs no extern
// prelude, so that the message survives `#![no_implicit_prelude]` and a
// `core` of the user's.
void append_item_compile_error(TokenBuffer& out, const Error& error);

}  // namespace zarnik
