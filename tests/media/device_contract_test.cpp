#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "playback/MediaPlayer.h"
#include "tests/media/Devices.h"

namespace {

template <class Device>
class DeviceContract : public ::testing::Test {
 protected:
  Device device;
  TMediaPlayer player{device.Factory()};

  void OpenGood() {
    player.FileName = device.good;
    player.Open();
  }
  // Playing moves the position by the time let pass, give or take the device's slack, and by no
  // more than the time that really passed.
  void ExpectAbout(std::int32_t position, std::int32_t expected) {
    EXPECT_GE(position, expected - device.slack);
    EXPECT_LE(position, expected + device.slack + device.Overslept());
  }
};

using Devices = ::testing::Types<SimDevice, GstDevice>;
class DeviceNames {
 public:
  template <class T>
  static std::string GetName(int) {
    return std::is_same_v<T, SimDevice> ? "Simulated" : "GStreamer";
  }
};
TYPED_TEST_SUITE(DeviceContract, Devices, DeviceNames);

TYPED_TEST(DeviceContract, OperationsThatNeedADeviceRaiseWhenNoneIsOpen) {
  TMediaPlayer& p = this->player;
  // clang-format off
  const std::vector<std::pair<const char*, std::function<void()>>> operations = {
      {"Play",        [&] { p.Play(); }},
      {"Stop",        [&] { p.Stop(); }},
      {"Pause",       [&] { p.Pause(); }},
      {"Rewind",      [&] { p.Rewind(); }},
      {"Seek",        [&] { p.Seek(100); }},
      {"TrackLength", [&] { p.TrackLength(1); }},
  };
  // clang-format on
  for (const auto& [name, operation] : operations) {
    SCOPED_TRACE(name);
    try {
      operation();
      ADD_FAILURE() << "did not raise";
    } catch (const EMCIDeviceError& e) {
      EXPECT_EQ(e.Message(), kNoDeviceOpen);
    }
  }
  EXPECT_NO_THROW(p.Close());
  EXPECT_EQ(p.Position(), 0);
  EXPECT_FALSE(p.DeviceOpen());
}

TYPED_TEST(DeviceContract, OpenLeavesTheDeviceStoppedAtTheStartWithTheWholeLength) {
  this->OpenGood();
  EXPECT_TRUE(this->player.DeviceOpen());
  EXPECT_EQ(this->player.TrackLength(1), this->device.length);
  EXPECT_EQ(this->player.TrackLength(2), 0);
  EXPECT_EQ(this->player.Position(), 0);
  this->device.Let(300);
  EXPECT_EQ(this->player.Position(), 0);
}

TYPED_TEST(DeviceContract, PlayMovesOnAndStopHoldsWherePlaybackStopped) {
  this->OpenGood();
  this->player.Play();
  this->device.Let(400);
  this->ExpectAbout(this->player.Position(), 400);
  this->player.Stop();
  const std::int32_t stopped = this->player.Position();
  this->device.Let(300);
  EXPECT_EQ(this->player.Position(), stopped);
  this->player.Play();
  this->device.Let(200);
  this->ExpectAbout(this->player.Position(), stopped + 200);
}

TYPED_TEST(DeviceContract, PauseTogglesByTheDevicesModeAndDoesNothingWhenStopped) {
  this->OpenGood();
  this->player.Pause();
  this->device.Let(200);
  EXPECT_EQ(this->player.Position(), 0) << "pause on a stopped device plays nothing";

  this->player.Play();
  this->device.Let(300);
  this->player.Pause();
  const std::int32_t paused = this->player.Position();
  this->device.Let(300);
  EXPECT_EQ(this->player.Position(), paused);
  this->player.Pause();
  this->device.Let(300);
  this->ExpectAbout(this->player.Position(), paused + 300);
}

TYPED_TEST(DeviceContract, PlayOnAPausedDevicePlaysOnFromThere) {
  this->OpenGood();
  this->player.Play();
  this->device.Let(300);
  this->player.Pause();
  const std::int32_t paused = this->player.Position();
  this->player.Play();
  this->device.Let(300);
  this->ExpectAbout(this->player.Position(), paused + 300);
}

TYPED_TEST(DeviceContract, PlaybackStopsByItselfAtTheLengthAndPlayThenRewindsFirst) {
  this->OpenGood();
  const std::int32_t length = this->player.TrackLength(1);
  this->player.Play();
  this->device.Let(length / 2);
  EXPECT_LT(this->player.Position(), length);
  this->device.Let(length / 2 + 2 * this->device.slack + 300);
  // A busy machine may bring the end late, never early; only a hang outlasts this.
  for (int i = 0; i < 600 && this->player.Position() != length; ++i) this->device.Let(100);
  EXPECT_EQ(this->player.Position(), length);
  this->device.Let(300);
  EXPECT_EQ(this->player.Position(), length) << "the end holds";

  this->player.Play();
  this->device.Let(300);
  this->ExpectAbout(this->player.Position(), 300);
}

TYPED_TEST(DeviceContract, SeekGoesToTheTargetBoundedByTheMediumAndLeavesItStopped) {
  this->OpenGood();
  const std::int32_t length = this->player.TrackLength(1);
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  const std::vector<std::pair<std::int32_t, std::int32_t>> targets = {
      {length / 2, length / 2},
      {length / 4, length / 4},
      {-500, 0},
      {kMin, 0},
      {length + 500, length},
      {kMax, length},
      {length - 1, length - 1},
      {0, 0},
  };
  for (const auto& [target, expected] : targets) {
    SCOPED_TRACE(target);
    this->player.Seek(target);
    EXPECT_EQ(this->player.Position(), expected);
    this->device.Let(150);
    EXPECT_EQ(this->player.Position(), expected);
  }
}

TYPED_TEST(DeviceContract, SeekWhilePlayingLeavesTheDeviceStoppedAtTheTarget) {
  this->OpenGood();
  const std::int32_t middle = this->player.TrackLength(1) / 2;
  this->player.Play();
  this->device.Let(200);
  this->player.Seek(middle);
  EXPECT_EQ(this->player.Position(), middle);
  this->device.Let(300);
  EXPECT_EQ(this->player.Position(), middle);
  this->player.Play();
  this->device.Let(200);
  this->ExpectAbout(this->player.Position(), middle + 200);
}

TYPED_TEST(DeviceContract, PlayAfterASeekPastTheEndStartsFromTheStart) {
  this->OpenGood();
  this->player.Seek(this->player.TrackLength(1) + 500);
  this->player.Play();
  this->device.Let(300);
  this->ExpectAbout(this->player.Position(), 300);
}

TYPED_TEST(DeviceContract, RewindGoesToTheStartAndLeavesTheDeviceStopped) {
  this->OpenGood();
  this->player.Play();
  this->device.Let(300);
  this->player.Rewind();
  EXPECT_EQ(this->player.Position(), 0);
  this->device.Let(200);
  EXPECT_EQ(this->player.Position(), 0);
}

TYPED_TEST(DeviceContract, OpenWhileOpenClosesTheDeviceAndStartsAgainStopped) {
  this->OpenGood();
  this->player.Play();
  this->device.Let(300);
  this->OpenGood();
  EXPECT_EQ(this->player.Position(), 0);
  this->device.Let(200);
  EXPECT_EQ(this->player.Position(), 0);
}

TYPED_TEST(DeviceContract, FailedOpenRaisesTheLayersWordsAndLeavesNoDeviceOpen) {
  this->OpenGood();
  this->player.Play();
  this->player.FileName = this->device.bad;
  try {
    this->player.Open();
    ADD_FAILURE() << "opened a file that holds no media";
  } catch (const EMCIDeviceError& e) {
    EXPECT_EQ(e.Message(), kUnknownTypeText);
  }
  EXPECT_FALSE(this->player.DeviceOpen());
  EXPECT_EQ(this->player.Position(), 0);
  EXPECT_THROW(this->player.Play(), EMCIDeviceError);
}

TYPED_TEST(DeviceContract, CloseEndsPlaybackAndASecondCloseDoesNothing) {
  this->OpenGood();
  this->player.Play();
  this->device.Let(200);
  this->player.Close();
  EXPECT_FALSE(this->player.DeviceOpen());
  EXPECT_EQ(this->player.Position(), 0);
  EXPECT_NO_THROW(this->player.Close());
  EXPECT_THROW(this->player.Stop(), EMCIDeviceError);
}

}  // namespace
