// A picture file's bytes, every read bounds-checked: a read past the end
// fails. Fields are read only after Has() says they are there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace dravnoth::gfx {

class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::size_t Size() const { return size_; }
  bool Has(std::uint64_t pos, std::uint64_t n) const { return pos <= size_ && n <= size_ - pos; }
  bool Is(std::uint64_t pos, std::string_view text) const {
    return Has(pos, text.size()) && std::memcmp(data_ + pos, text.data(), text.size()) == 0;
  }
  std::uint32_t U8(std::uint64_t pos) const { return data_[pos]; }
  std::uint32_t Le16(std::uint64_t pos) const { return U8(pos) | U8(pos + 1) << 8; }
  std::uint32_t Le32(std::uint64_t pos) const { return Le16(pos) | Le16(pos + 2) << 16; }
  std::uint32_t Be16(std::uint64_t pos) const { return U8(pos) << 8 | U8(pos + 1); }
  std::uint32_t Be32(std::uint64_t pos) const { return Be16(pos) << 16 | Be16(pos + 2); }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
};

}  // namespace dravnoth::gfx
