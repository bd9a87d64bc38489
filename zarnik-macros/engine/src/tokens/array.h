// A growable array of plain values, for the engine's hot data: tokens,
// nodes, text bytes, spans. Users build the engine without optimisation, so
// every accessor is forced inline: a std::vector element access there is a
// chain of calls (operator[], iterators, allocator traits) that dominated
// the profiles. Elements are trivially copyable: growth is one copy of bytes.
#pragma once

#include <cstdint>
#include <cstring>
#include <new>

// Units whose code is not hot are built unoptimised with this defined (see
// zarnik-macros/build.rs): there, forcing the accessors inline costs more
// compile time than it saves at run time.
#if defined(ZARNIK_NO_FORCED_INLINE)
#define ZARNIK_INLINE inline
#elif defined(__GNUC__) || defined(__clang__)
#define ZARNIK_INLINE inline __attribute__((always_inline))
#elif defined(_MSC_VER)
#define ZARNIK_INLINE __forceinline
#else
#define ZARNIK_INLINE inline
#endif

namespace zarnik {

// std::move without <utility>: an rvalue reference to `value`.
template <class T>
ZARNIK_INLINE T&& move(T& value) {
  return static_cast<T&&>(value);
}

template <class T>
class Array {
  static_assert(__is_trivially_copyable(T), "Array holds plain values");

 public:
  Array() = default;
  Array(uint32_t n, const T& value) { resize(n, value); }
  Array(const Array& o) { assign(o.data_, o.size_); }
  Array(Array&& o) noexcept : data_(o.data_), size_(o.size_), capacity_(o.capacity_) {
    o.data_ = nullptr;
    o.size_ = o.capacity_ = 0;
  }
  Array& operator=(const Array& o) {
    if (this != &o) assign(o.data_, o.size_);
    return *this;
  }
  Array& operator=(Array&& o) noexcept {
    if (this != &o) {
      ::operator delete(data_);
      data_ = o.data_;
      size_ = o.size_;
      capacity_ = o.capacity_;
      o.data_ = nullptr;
      o.size_ = o.capacity_ = 0;
    }
    return *this;
  }
  ~Array() { ::operator delete(data_); }

  ZARNIK_INLINE uint32_t size() const { return size_; }
  ZARNIK_INLINE uint32_t capacity() const { return capacity_; }
  ZARNIK_INLINE bool empty() const { return size_ == 0; }
  ZARNIK_INLINE T* data() { return data_; }
  ZARNIK_INLINE const T* data() const { return data_; }
  ZARNIK_INLINE T& operator[](uint32_t i) { return data_[i]; }
  ZARNIK_INLINE const T& operator[](uint32_t i) const { return data_[i]; }
  ZARNIK_INLINE T& back() { return data_[size_ - 1]; }
  ZARNIK_INLINE const T& back() const { return data_[size_ - 1]; }
  ZARNIK_INLINE T* begin() { return data_; }
  ZARNIK_INLINE T* end() { return data_ + size_; }
  ZARNIK_INLINE const T* begin() const { return data_; }
  ZARNIK_INLINE const T* end() const { return data_ + size_; }

  // A new value-initialised element at the end.
  ZARNIK_INLINE T& emplace_back() { return *new (&push_uninitialized()) T(); }
  // A new element at the end, for a caller that sets every field.
  ZARNIK_INLINE T& push_uninitialized() {
    if (size_ == capacity_) grow(size_ + 1);
    return data_[size_++];
  }
  ZARNIK_INLINE void push_back(const T& value) {
    if (size_ == capacity_) {
      T copy = value;  // `value` may live in the storage that grows
      grow(size_ + 1);
      data_[size_++] = copy;
      return;
    }
    data_[size_++] = value;
  }
  ZARNIK_INLINE void pop_back() { --size_; }
  ZARNIK_INLINE void clear() { size_ = 0; }
  // Appends `n` values read from `from`, which must not point into this array.
  // Most appends are a token's text or a token or two: those are copied in
  // place, where a call to memcpy would cost more than the copy.
  ZARNIK_INLINE void append(const T* from, uint32_t n) {
    if (size_ + n > capacity_) grow(size_ + n);
    T* to = data_ + size_;
    size_ += n;
    size_t bytes = sizeof(T) * size_t(n);
    if (bytes <= 16) {
      copy_small(to, from, bytes);
      return;
    }
    std::memcpy(static_cast<void*>(to), from, bytes);
  }
  void reserve(uint32_t n) {
    if (n > capacity_) reallocate(n);
  }
  // Shrinks, or grows with copies of `value`; growing step by step stays
  // amortised O(1), as appending does.
  void resize(uint32_t n, const T& value = T()) {
    if (n > capacity_) grow(n);
    if (n > size_) fill(data_ + size_, n - size_, value);
    size_ = n;
  }
  // Grows by `n` elements left for the caller to write; returns the first.
  T* extend(uint32_t n) {
    reserve(size_ + n);
    T* first = data_ + size_;
    size_ += n;
    return first;
  }
  void assign(const T* from, uint32_t n) {
    clear();
    append(from, n);
  }

 private:
  // At least `needed`, and doubling so that appends stay amortised O(1).
  // Many arrays of one expansion hold a name or two: the first block is 128
  // bytes. Small first blocks that double also spread one expansion's
  // blocks over many of the allocator's size classes, each with its own
  // cache of freed blocks (measured: a first block of a kilobyte, or a jump
  // to one from 128 bytes, made an optimised expansion 5% slower).
  void grow(uint32_t needed) {
    constexpr uint32_t kFirst = sizeof(T) >= 128 ? 1 : 128 / sizeof(T);
    uint32_t n = capacity_ < kFirst ? kFirst : capacity_ * 2;
    if (n < capacity_) n = UINT32_MAX;
    reallocate(n < needed ? needed : n);
  }
  // Through operator new, like every other allocation of the engine, so that
  // running out of memory is one std::bad_alloc for the entry point to catch.
  void reallocate(uint32_t n) {
    T* fresh = static_cast<T*>(::operator new(sizeof(T) * size_t(n)));
    if (size_ > 0) std::memcpy(static_cast<void*>(fresh), data_, sizeof(T) * size_t(size_));
    ::operator delete(data_);
    data_ = fresh;
    capacity_ = n;
  }

  // At most 16 bytes as two fixed-size copies that may overlap, each a move
  // or two: a byte loop, or a call to memcpy, costs several times that.
  static ZARNIK_INLINE void copy_small(void* to, const void* from, size_t n) {
    unsigned char* d = static_cast<unsigned char*>(to);
    const unsigned char* s = static_cast<const unsigned char*>(from);
    if (n >= 8) {
      uint64_t head, tail;
      std::memcpy(&head, s, 8);
      std::memcpy(&tail, s + n - 8, 8);
      std::memcpy(d, &head, 8);
      std::memcpy(d + n - 8, &tail, 8);
    } else if (n >= 4) {
      uint32_t head, tail;
      std::memcpy(&head, s, 4);
      std::memcpy(&tail, s + n - 4, 4);
      std::memcpy(d, &head, 4);
      std::memcpy(d + n - 4, &tail, 4);
    } else if (n > 0) {
      d[0] = s[0];
      d[n / 2] = s[n / 2];
      d[n - 1] = s[n - 1];
    }
  }

  // Zeros (the usual value) are one memset.
  static void fill(T* to, uint32_t n, const T& value) {
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&value);
    bool zero = true;
    for (size_t i = 0; i < sizeof(T); ++i) zero = zero && bytes[i] == 0;
    if (zero) {
      std::memset(static_cast<void*>(to), 0, sizeof(T) * n);
      return;
    }
    for (uint32_t i = 0; i < n; ++i) to[i] = value;
  }

  T* data_ = nullptr;
  uint32_t size_ = 0, capacity_ = 0;
};

}  // namespace zarnik
