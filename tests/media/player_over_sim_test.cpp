#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "playback/MediaPlayer.h"
#include "playback/SimBackend.h"

// What the device contract asks that only the simulated layer can stage: a failure without
// words, a layer that refuses to resume, and the order of the layer's calls.

namespace {

TEST(PlayerOverSim, FailedOpenWithoutTheLayersWordsSaysUnknownErrorCode) {
  SimMedia media;
  media.AddBadFile("/music/broken.wav", "");
  TMediaPlayer player(media.Factory());
  player.FileName = "/music/broken.wav";
  try {
    player.Open();
    ADD_FAILURE() << "opened";
  } catch (const EMCIDeviceError& e) {
    EXPECT_EQ(e.Message(), kUnknownErrorCode);
  }
  EXPECT_FALSE(player.DeviceOpen());
}

TEST(PlayerOverSim, PauseOnAPausedDeviceThatCannotResumePlaysInstead) {
  SimMedia media;
  media.AddFile("/music/a.wav", 1000);
  TMediaPlayer player(media.Factory());
  player.FileName = "/music/a.wav";
  player.Open();
  player.Play();
  media.Advance(100);
  player.Pause();
  media.RefuseResume(true);
  media.ClearCalls();
  player.Pause();
  EXPECT_EQ(media.Calls(), (std::vector<std::string>{"resume", "play"}));
  EXPECT_EQ(media.Mode(), MediaMode::Playing);
}

TEST(PlayerOverSim, OpenWhileOpenClosesFirstAndTheWindowsEndClosesTheDevice) {
  SimMedia media;
  media.AddFile("/music/a.wav", 1000);
  media.AddFile("/music/b.wav", 2000);
  {
    TMediaPlayer player(media.Factory());
    player.FileName = "/music/a.wav";
    player.Open();
    player.FileName = "/music/b.wav";
    media.ClearCalls();
    player.Open();
    EXPECT_EQ(media.Calls(), (std::vector<std::string>{"close", "open /music/b.wav"}));
    EXPECT_TRUE(media.IsOpen());
  }
  EXPECT_FALSE(media.IsOpen());
}

TEST(PlayerOverSim, PlayAtTheEndRewindsBeforePlaying) {
  SimMedia media;
  media.AddFile("/music/a.wav", 1000);
  TMediaPlayer player(media.Factory());
  player.FileName = "/music/a.wav";
  player.Open();
  player.Play();
  media.Advance(1000);
  media.ClearCalls();
  player.Play();
  EXPECT_EQ(media.Calls(), (std::vector<std::string>{"seek 0", "play"}));
}

}  // namespace
