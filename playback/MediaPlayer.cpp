#include "playback/MediaPlayer.h"

#include <algorithm>
#include <utility>

TMediaPlayer::TMediaPlayer(MediaBackendFactory backendFactory)
    : factory_(std::move(backendFactory)) {}

TMediaPlayer::~TMediaPlayer() {
  Close();
}

void TMediaPlayer::RequireOpen() const {
  if (!open_) throw EMCIDeviceError(kNoDeviceOpen);
}

void TMediaPlayer::Open() {
  Close();
  // A device the layer refused to close is given up: a new open replaces it.
  open_ = false;
  if (!backend_) backend_ = factory_();
  OpenResult result = backend_->Open(FileName);
  if (!result.Ok) throw EMCIDeviceError(result.Error.empty() ? kUnknownErrorCode : result.Error);
  open_ = true;
}

void TMediaPlayer::Close() {
  failure_.reset();
  if (!open_) return;
  if (backend_->Close()) open_ = false;
}

void TMediaPlayer::Play() {
  RequireOpen();
  if (AutoRewind && backend_->Position() == backend_->Length()) Rewind();
  backend_->Play();
}

void TMediaPlayer::Stop() {
  RequireOpen();
  backend_->Stop();
}

void TMediaPlayer::Pause() {
  RequireOpen();
  switch (backend_->Mode()) {
    case MediaMode::Playing:
      backend_->Pause();
      break;
    case MediaMode::Paused:
      if (!backend_->Resume()) Play();
      break;
    default:
      break;
  }
}

void TMediaPlayer::Rewind() {
  RequireOpen();
  if (backend_->Seek(0)) ++jumps_;
}

void TMediaPlayer::Seek(std::int32_t target) {
  RequireOpen();
  // Targets before the start go to the start, past the end to the end, where a following Play
  // rewinds first.
  if (backend_->Seek(std::clamp(target, std::int32_t{0}, backend_->Length()))) ++jumps_;
}

std::int32_t TMediaPlayer::Position() {
  return open_ ? backend_->Position() : 0;
}

bool TMediaPlayer::PlaybackFailed() {
  if (open_ && !failure_) failure_ = backend_->TakeFailure();
  return failure_.has_value();
}

void TMediaPlayer::RaisePlaybackFailure() {
  if (!PlaybackFailed()) return;
  const std::string words = *std::exchange(failure_, std::nullopt);
  throw EMCIDeviceError(words.empty() ? kUnknownErrorCode : words);
}

MediaTags TMediaPlayer::Tags() {
  return open_ ? backend_->Tags() : MediaTags{};
}

MediaMode TMediaPlayer::Mode() {
  return open_ ? backend_->Mode() : MediaMode::NotReady;
}

std::int32_t TMediaPlayer::TrackLength(std::int32_t track) {
  RequireOpen();
  // A file is one track; others have no length.
  return track == 1 ? backend_->Length() : 0;
}
