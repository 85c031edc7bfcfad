#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "forms/Object.h"
#include "playback/MediaBackend.h"
#include "playback/MediaError.h"

// The media device: one file at a time over a media back end, created at the first Open.
class TMediaPlayer : public TObject {
 public:
  explicit TMediaPlayer(MediaBackendFactory backendFactory);
  ~TMediaPlayer() override;  // closes a device still open
  TMediaPlayer(const TMediaPlayer&) = delete;
  TMediaPlayer& operator=(const TMediaPlayer&) = delete;

  // The file the next Open opens.
  std::string FileName;

  // The one setting the window gives the component that the device acts on; fixed.
  static constexpr bool AutoRewind = true;

  void Open();
  void Close();
  void Play();
  void Stop();
  void Pause();
  void Rewind();
  void Seek(std::int32_t target);
  std::int32_t Position();
  std::int32_t TrackLength(std::int32_t track);
  // The open medium's tags; none with no device open.
  MediaTags Tags();
  // True once reading the medium has failed (a playing medium stops there), until that is raised
  // or the device opens or closes again.
  bool PlaybackFailed();
  // Raises that failure, once, as EMCIDeviceError in the media layer's words.
  void RaisePlaybackFailure();
  // What the medium is doing; NotReady with no device open.
  MediaMode Mode();
  // How often a command has moved the medium to a place of its choosing (Seek, Rewind), since
  // the device was made: a jump, which only the commands make, never playback itself.
  std::uint64_t Jumps() const { return jumps_; }

  bool DeviceOpen() const { return open_; }

 private:
  void RequireOpen() const;

  MediaBackendFactory factory_;
  std::unique_ptr<MediaBackend> backend_;
  bool open_ = false;
  std::optional<std::string> failure_;  // taken from the layer, not yet raised
  std::uint64_t jumps_ = 0;
};
