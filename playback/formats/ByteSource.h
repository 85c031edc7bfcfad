#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

// Bytes at an offset, wherever a reader of a format takes them from: the file on its medium
// (MediaFile), or bytes already in memory, as the fuzz targets and the tests hand them over.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // How many bytes there are, as far as is known before they are read.
  virtual std::uint64_t Size() const = 0;
  // Up to count bytes from offset on into `into`; fewer where the bytes end (a file may have
  // shrunk since its size was taken), nothing when the medium failed the read.
  virtual std::optional<std::size_t> Read(std::uint64_t offset, unsigned char* into,
                                          std::size_t count) = 0;
};

class MemoryBytes final : public ByteSource {
 public:
  MemoryBytes(const unsigned char* data, std::size_t size) : data_(data), size_(data ? size : 0) {}
  std::uint64_t Size() const override { return size_; }
  std::optional<std::size_t> Read(std::uint64_t offset, unsigned char* into,
                                  std::size_t count) override {
    if (offset >= size_) return 0;
    const std::size_t n = std::min<std::size_t>(count, size_ - static_cast<std::size_t>(offset));
    std::memcpy(into, data_ + offset, n);
    return n;
  }

 private:
  const unsigned char* data_;
  std::size_t size_;
};
