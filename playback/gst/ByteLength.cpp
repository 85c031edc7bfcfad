#include "playback/gst/ByteLength.h"

void ByteLength::Start(const MediaFormat& format) {
  std::lock_guard guard(lock_);
  if (scan_) return;
  format_ = &format;
  length_ = std::make_shared<std::optional<std::int64_t>>();
  scan_.emplace([file = file_, length = length_, &format] { *length = format.ExactLength(*file); });
}

std::optional<std::int64_t> ByteLength::Wait(const MediaFormat& format, const Patience& patience,
                                             const ProgressMeter& meter, WaitEnd& end) {
  std::optional<OffThread> scan;
  std::shared_ptr<std::optional<std::int64_t>> length;
  {
    std::lock_guard guard(lock_);
    // A scan started for another format than the one the pipeline settled on does not count.
    if (scan_ && format_ != &format) scan_.reset();
  }
  Start(format);
  {
    std::lock_guard guard(lock_);
    scan = scan_;
    length = length_;
  }
  end = scan->Wait(patience, meter);
  if (end != WaitEnd::Done) return std::nullopt;
  return *length;
}
