#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "playback/formats/ByteSource.h"

// A source's bytes up to `end`, seen through a window that slides forward over them as a scan
// goes, read in pieces: the first small, so that a scan that needs only the start reads little,
// then each of `largestPiece`, several side by side, since on a network share or a slow stick each
// read costs a round trip of its own. Every offset asked for comes with at least `reach` bytes
// after it in one run (or all there are), so that what must be seen together always is.
class ByteWindow {
 public:
  ByteWindow(ByteSource& source, std::uint64_t end, std::size_t reach, std::size_t largestPiece);

  // The bytes from offset on: at least `reach` of them, or all up to End(). Empty at or past the
  // end, and once a read has failed.
  std::span<const unsigned char> At(std::uint64_t offset);
  // Where the bytes end: the end given, or sooner where a read came back short.
  std::uint64_t End() const { return end_; }
  // A read failed: the bytes from there on cannot be had.
  bool Failed() const { return failed_; }

 private:
  void Slide(std::uint64_t offset);
  void ReadPiece();

  // The window's pages are mapped for it alone and given back whole when it goes: a scan's
  // megabytes taken from malloc stayed in its heap afterwards, about a megabyte for good.
  struct Unmap {
    std::size_t size;
    void operator()(unsigned char* pages) const;
  };

  ByteSource& source_;
  std::uint64_t end_;
  const std::size_t reach_;
  const std::size_t largestPiece_;
  std::size_t piece_;
  std::unique_ptr<unsigned char[], Unmap> storage_;
  std::size_t capacity_ = 0;
  std::size_t first_ = 0;    // where in storage_ the bytes held begin
  std::size_t held_ = 0;     // how many there are
  std::uint64_t start_ = 0;  // the offset of the first
  bool failed_ = false;
};
