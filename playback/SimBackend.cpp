#include "playback/SimBackend.h"

#include "playback/DeviceWords.h"

#include <algorithm>
#include <utility>

class SimBackend : public MediaBackend {
 public:
  explicit SimBackend(SimMedia& media) : m_(media) {}

  OpenResult Open(const std::string& path) override {
    m_.calls_.push_back("open " + path);
    if (auto it = m_.lengths_.find(path); it != m_.lengths_.end()) {
      m_.open_ = true;
      m_.mode_ = MediaMode::Stopped;
      m_.length_ = it->second;
      m_.openTags_ = m_.tags_[path];
      m_.position_ = 0;
      m_.failure_.reset();
      return OpenResult::Success();
    }
    auto bad = m_.errors_.find(path);
    return OpenResult::Failure(bad != m_.errors_.end() ? bad->second : kResourceNotFound);
  }

  bool Close() override {
    m_.calls_.push_back("close");
    m_.open_ = false;
    m_.mode_ = MediaMode::NotReady;
    m_.position_ = 0;
    m_.failure_.reset();
    return true;
  }

  bool Play() override {
    m_.calls_.push_back("play");
    // At the end there is nothing left to play: the device stays stopped there.
    m_.mode_ = m_.position_ < m_.length_ ? MediaMode::Playing : MediaMode::Stopped;
    m_.stillFor_ = m_.late_;
    return true;
  }

  bool Stop() override {
    m_.calls_.push_back("stop");
    m_.mode_ = MediaMode::Stopped;
    return true;
  }

  bool Pause() override {
    m_.calls_.push_back("pause");
    if (m_.mode_ != MediaMode::Playing) return false;
    m_.mode_ = MediaMode::Paused;
    return true;
  }

  bool Resume() override {
    m_.calls_.push_back("resume");
    if (m_.refuse_resume_ || m_.mode_ != MediaMode::Paused) return false;
    m_.mode_ = MediaMode::Playing;
    m_.stillFor_ = m_.late_;
    return true;
  }

  bool Seek(std::int32_t ms) override {
    m_.calls_.push_back("seek " + std::to_string(ms));
    m_.position_ = std::clamp(ms, std::int32_t{0}, m_.length_);
    m_.mode_ = MediaMode::Stopped;
    m_.failure_.reset();
    return true;
  }

  MediaMode Mode() override { return m_.mode_; }
  std::int32_t Position() override { return m_.position_; }
  std::int32_t Length() override { return m_.length_; }
  MediaTags Tags() override { return m_.openTags_; }
  std::optional<std::string> TakeFailure() override { return std::exchange(m_.failure_, {}); }

 private:
  SimMedia& m_;
};

void SimMedia::AddFile(const std::string& path, std::int32_t lengthMs, MediaTags tags) {
  lengths_[path] = lengthMs;
  tags_[path] = std::move(tags);
}

void SimMedia::AddBadFile(const std::string& path, const std::string& error) {
  errors_[path] = error;
}

void SimMedia::Advance(std::int32_t ms) {
  if (mode_ != MediaMode::Playing) return;
  const std::int32_t still = std::min(ms, stillFor_);
  stillFor_ -= still;
  position_ = static_cast<std::int32_t>(
      std::min<std::int64_t>(std::int64_t{position_} + ms - still, std::int64_t{length_}));
  if (position_ == length_) mode_ = MediaMode::Stopped;
}

void SimMedia::FailPlayback(const std::string& error) {
  if (mode_ != MediaMode::Playing) return;
  mode_ = MediaMode::Stopped;
  failure_ = error;
}

MediaBackendFactory SimMedia::Factory() {
  return [this] { return std::make_unique<SimBackend>(*this); };
}
