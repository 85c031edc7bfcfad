#include "playback/formats/ByteWindow.h"

#include <algorithm>

namespace {

// As much as one read of the first bytes takes (MediaFile::Head), which holds the header and the
// first frames of nearly any file.
constexpr std::size_t kFirstPiece = 64 * 1024;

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
  const std::uint64_t held = start_ + bytes_.size();
  if (offset < start_ || offset > held) {
    // Jumped over (a long tag): nothing held is of use.
    bytes_.clear();
    start_ = offset;
  } else if (held - offset < std::min<std::uint64_t>(reach_, end_ - offset)) {
    // Slides: what lies before offset is done with.
    bytes_.erase(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(offset - start_));
    start_ = offset;
  }
  while (!failed_ && offset < end_ &&
         start_ + bytes_.size() - offset < std::min<std::uint64_t>(reach_, end_ - offset))
    ReadPiece();
  if (failed_ || offset >= end_) return {};
  const std::size_t from = static_cast<std::size_t>(offset - start_);
  return {bytes_.data() + from, bytes_.size() - from};
}

void ByteWindow::ReadPiece() {
  const std::uint64_t at = start_ + bytes_.size();
  const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(piece_, end_ - at));
  const std::size_t held = bytes_.size();
  bytes_.resize(held + count);
  const std::optional<std::size_t> got = source_.Read(at, bytes_.data() + held, count);
  if (!got) {
    failed_ = true;
    std::vector<unsigned char>().swap(bytes_);
    return;
  }
  const std::size_t read = std::min(*got, count);
  bytes_.resize(held + read);
  if (read < count) end_ = at + read;
  piece_ = std::min(piece_ * 2, largestPiece_);
}
