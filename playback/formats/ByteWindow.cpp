#include "playback/formats/ByteWindow.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>

namespace {

// As much as one read of the first bytes takes (MediaFile::Head), which holds the header and the
// first frames of nearly any file.
constexpr std::size_t kFirstPiece = 64 * 1024;

// Each piece is read into whole pages: a FUSE file system that reads directly (a network share)
// gets one request per page-aligned run of the reader's buffer, so a megabyte read into a buffer
// off a page boundary costs two round trips instead of one.
constexpr std::size_t kPage = 4096;

std::size_t WholePages(std::size_t bytes) {
  return (bytes + kPage - 1) / kPage * kPage;
}

}  // namespace

ByteWindow::ByteWindow(ByteSource& source, std::uint64_t end, std::size_t reach,
                       std::size_t largestPiece)
    : source_(source),
      end_(end),
      reach_(std::max<std::size_t>(reach, 1)),
      largestPiece_(std::max<std::size_t>(largestPiece, 1)),
      piece_(std::min(kFirstPiece, largestPiece_)) {}

std::span<const unsigned char> ByteWindow::At(std::uint64_t offset) {
  if (failed_ || offset >= end_) return {};
  const auto short_of = [&] {
    return start_ + held_ - offset < std::min<std::uint64_t>(reach_, end_ - offset);
  };
  if (offset < start_ || offset > start_ + held_) {
    // Jumped over (a long tag): nothing held is of use.
    first_ = held_ = 0;
    start_ = offset;
  } else if (short_of()) {
    Slide(offset);
  }
  while (!failed_ && offset < end_ && short_of()) ReadPiece();
  if (failed_ || offset >= end_) return {};
  const std::size_t from = static_cast<std::size_t>(offset - start_);
  return {storage_.get() + first_ + from, held_ - from};
}

// What lies before offset is done with; the rest moves to end on a page boundary, where the next
// piece goes.
void ByteWindow::Slide(std::uint64_t offset) {
  const std::size_t kept = static_cast<std::size_t>(start_ + held_ - offset);
  const std::size_t to = WholePages(kept) - kept;
  if (kept > 0)
    std::memmove(storage_.get() + to, storage_.get() + first_ + (offset - start_), kept);
  first_ = to;
  held_ = kept;
  start_ = offset;
}

void ByteWindow::ReadPiece() {
  const std::uint64_t at = start_ + held_;
  const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(piece_, end_ - at));
  const std::size_t into = first_ + held_;
  if (into + count > capacity_) {
    const std::size_t capacity = WholePages(into + count);
    std::unique_ptr<unsigned char[], Free> grown(
        static_cast<unsigned char*>(std::aligned_alloc(kPage, capacity)));
    if (!grown) throw std::bad_alloc();
    if (held_ > 0) std::memcpy(grown.get() + first_, storage_.get() + first_, held_);
    storage_ = std::move(grown);
    capacity_ = capacity;
  }
  const std::optional<std::size_t> got = source_.Read(at, storage_.get() + into, count);
  if (!got) {
    failed_ = true;
    storage_.reset();
    capacity_ = first_ = held_ = 0;
    return;
  }
  const std::size_t read = std::min(*got, count);
  held_ += read;
  if (read < count) end_ = at + read;
  piece_ = largestPiece_;
}
