#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "playback/MediaBackend.h"
#include "playback/formats/ByteSource.h"

// One open's view of the file chosen: the path checked the way the media layer will meet it, and
// the bytes the formats ask for, each read from the medium once however often they are asked
// for. The first bytes are read in pieces as far as they are wanted; a scan of the whole file reads
// it in pieces of its own (Read). Reads wait on the medium, however slow: they belong off the
// window's thread. Each piece read calls onRead, a sign of progress.
class MediaFile final : public ByteSource {
 public:
  explicit MediaFile(std::string path, std::function<void()> onRead = {});
  ~MediaFile() override;
  MediaFile(const MediaFile&) = delete;
  MediaFile& operator=(const MediaFile&) = delete;

  // Success when the path names a regular file that this process can read, else why not: the
  // media layer's file source blocks for ever opening a FIFO without a writer, and reads a device
  // node without end, so only regular files get that far. Then the file stays open for the reads.
  OpenResult Open();

  const std::string& Path() const { return path_; }
  std::uint64_t Size() const override { return size_; }
  // The file's first `count` bytes, or as many as it holds or could be read.
  std::string Head(std::size_t count);
  // Bytes anywhere in the file, read from the medium each time; from any thread.
  std::optional<std::size_t> Read(std::uint64_t offset, unsigned char* into,
                                  std::size_t count) override;
  // The medium failed one of Read's reads (an error, not the file's end): what a scan made of the
  // bytes is not the whole file's.
  bool ReadFailed() const { return readFailed_.load(); }
  // Lets go of the bytes read so far, once the open is done with them.
  void ForgetBytes();

 private:
  const std::string path_;
  const std::function<void()> onRead_;
  int fd_ = -1;
  std::uint64_t size_ = 0;
  std::mutex lock_;         // GStreamer's streaming threads ask too
  std::string head_;        // the first bytes read so far
  bool headEnded_ = false;  // a read came back short: the rest cannot be had
  std::atomic<bool> readFailed_{false};
};
