#include "playback/formats/ByteWindow.h"

#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <optional>
#include <system_error>
#include <thread>

namespace {

// As much as one read of the first bytes takes (MediaFile::Head), which holds the header and the
// first frames of nearly any file.
constexpr std::size_t kFirstPiece = 64 * 1024;

// Each piece is read into whole pages: a FUSE file system that reads directly (a network share)
// gets one request per page-aligned run of the reader's buffer, so a megabyte read into a buffer
// off a page boundary costs two round trips instead of one.
constexpr std::size_t kPage = 4096;

// Past the first piece, several large ones go to the medium at once: a network share or a stick
// answers them side by side, in little more than the round trip of one. Small pieces (the tests',
// the fuzz targets') are read one at a time.
constexpr std::size_t kPiecesAtOnce = 4;
constexpr std::size_t kSideBySideFrom = 256 * 1024;

std::size_t WholePages(std::size_t bytes) {
  return (bytes + kPage - 1) / kPage * kPage;
}

}  // namespace

void ByteWindow::Unmap::operator()(unsigned char* pages) const {
  munmap(pages, size);
}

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
  const std::size_t pieces = piece_ >= kSideBySideFrom ? kPiecesAtOnce : 1;
  const std::size_t count =
      static_cast<std::size_t>(std::min<std::uint64_t>(piece_ * pieces, end_ - at));
  const std::size_t into = first_ + held_;
  if (into + count > capacity_) {
    const std::size_t capacity = WholePages(into + count);
    void* pages =
        mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED) throw std::bad_alloc();
    std::unique_ptr<unsigned char[], Unmap> grown(static_cast<unsigned char*>(pages),
                                                  Unmap{capacity});
    if (held_ > 0) std::memcpy(grown.get() + first_, storage_.get() + first_, held_);
    storage_ = std::move(grown);
    capacity_ = capacity;
  }
  const std::size_t n = std::max<std::size_t>(1, (count + piece_ - 1) / piece_);
  const auto size = [&](std::size_t i) { return std::min(piece_, count - i * piece_); };
  std::array<std::optional<std::size_t>, kPiecesAtOnce> got;
  const auto read = [&](std::size_t i) {
    got[i] = source_.Read(at + i * piece_, storage_.get() + into + i * piece_, size(i));
  };
  std::array<std::thread, kPiecesAtOnce> readers;
  for (std::size_t i = 1; i < n; ++i) {
    try {
      readers[i] = std::thread(read, i);
    } catch (const std::system_error&) {
      read(i);  // no thread to spare: in turn, then
    }
  }
  read(0);
  for (std::thread& reader : readers)
    if (reader.joinable()) reader.join();

  // Taken in order, as if read one after another: bytes past a short read are past the end.
  for (std::size_t i = 0; i < n; ++i) {
    if (!got[i]) {
      failed_ = true;
      storage_.reset();
      capacity_ = first_ = held_ = 0;
      return;
    }
    const std::size_t piece = std::min(*got[i], size(i));
    held_ += piece;
    if (piece < size(i)) {
      end_ = at + i * piece_ + piece;
      break;
    }
  }
  piece_ = largestPiece_;
}
