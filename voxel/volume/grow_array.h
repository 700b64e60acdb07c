// GrowArray: the editor's one container. Elements are addressed from 0 and the
// length changes only by explicit re-dimensioning; the wrapping accessors never
// go out of range on a non-empty array.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <type_traits>
#include <utility>

namespace voxel {

template <typename T>
class GrowArray {
 public:
  GrowArray() = default;
  explicit GrowArray(int32_t bound) { Allocate(bound); }
  GrowArray(const GrowArray& other) { CopyFrom(other); }
  GrowArray(GrowArray&& other) noexcept
      : data_(std::exchange(other.data_, nullptr)), upperBound_(std::exchange(other.upperBound_, -1)) {}
  ~GrowArray() { Erase(); }

  GrowArray& operator=(const GrowArray& other) {
    if (this != &other) {
      Erase();
      CopyFrom(other);
    }
    return *this;
  }
  GrowArray& operator=(GrowArray&& other) noexcept {
    if (this != &other) {
      Erase();
      data_ = std::exchange(other.data_, nullptr);
      upperBound_ = std::exchange(other.upperBound_, -1);
    }
    return *this;
  }

  T* Data() { return data_; }
  const T* Data() const { return data_; }

  // Index i maps to |i rem length| with the remainder truncated toward zero,
  // so -1 is element 1, not the last one. Needs a non-empty array.
  T& At(int32_t i) { return data_[Wrap(i)]; }
  const T& At(int32_t i) const { return data_[Wrap(i)]; }
  T Get(int32_t i) const { return data_[Wrap(i)]; }
  void Set(int32_t i, const T& value) { data_[Wrap(i)] = value; }

  void Erase() {
    Release(data_);
    data_ = nullptr;
    upperBound_ = -1;
  }

  void Redim(int32_t bound) {
    Erase();
    Allocate(bound);
  }

  void RedimPreserve(int32_t bound) {
    T* old = data_;
    const int64_t keep = std::min<int64_t>(Length(), int64_t{bound} + 1);
    data_ = nullptr;
    Allocate(bound);
    for (int64_t i = 0; i < keep; ++i) data_[i] = old[i];
    Release(old);
  }

  int32_t UBound() const { return upperBound_; }
  int64_t Length() const { return upperBound_ < 0 ? 0 : int64_t{upperBound_} + 1; }

 private:
  // Plain words come zeroed from calloc: a large volume's pages cost nothing
  // until they are written (the document's voxels are written once, by its
  // decoder; a backup copy only when it is first needed).
  static constexpr bool kPlain = std::is_trivially_default_constructible_v<T> && std::is_trivially_destructible_v<T>;

  void Allocate(int32_t bound) {
    upperBound_ = bound < 0 ? bound : -1;
    data_ = nullptr;
    if (bound < 0) return;
    const size_t count = static_cast<size_t>(bound) + 1;
    if constexpr (kPlain) {
      data_ = static_cast<T*>(std::calloc(count, sizeof(T)));
      if (!data_) throw std::bad_alloc();
    } else {
      data_ = new T[count]();
    }
    upperBound_ = bound;
  }
  static void Release(T* data) {
    if constexpr (kPlain) std::free(data);
    else delete[] data;
  }
  void CopyFrom(const GrowArray& other) {
    Allocate(other.upperBound_);
    for (int64_t i = 0; i < other.Length(); ++i) data_[i] = other.data_[i];
  }
  int64_t Wrap(int32_t i) const {
    const int64_t r = int64_t{i} % Length();
    return r < 0 ? -r : r;
  }

  T* data_ = nullptr;
  int32_t upperBound_ = -1;
};

}  // namespace voxel
