#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "tests/e2e/FaultyDisk.h"
#include "tests/e2e/Ping.h"
#include "tests/e2e/PrivateBus.h"
#include "tests/e2e/Process.h"
#include "tests/e2e/XServer.h"
#include "tests/support/MediaFixtures.h"
#include "tests/support/TempDir.h"
#include "ui/Layout.h"

using namespace std::chrono_literals;

namespace {

constexpr const char* kService = "org.mpris.MediaPlayer2.torvel";
constexpr const char* kPath = "/org/mpris/MediaPlayer2";
constexpr const char* kPlayer = "org.mpris.MediaPlayer2.Player";
// As long as a sanitizer build on a machine with every core busy may need; normally a second.
constexpr auto kPatience = 2min;

enum class Eyes { Red, Blue, Green, Yellow, Unclear };

const char* Name(Eyes eyes) {
  constexpr const char* kNames[] = {"red", "blue", "green", "yellow", "unclear"};
  return kNames[static_cast<int>(eyes)];
}

// The real player on a disk whose reads the test makes stall or fail: a hung network share, a
// medium pulled, a disk going bad. Declared before the player, the disk outlives it.
class FailingDisk : public ::testing::Test {
 protected:
  // The box goes while the test looks for it: a window gone between listing and asking is no
  // error here.
  void SetUp() override {
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  }

  // The player, given the fixture at start.
  void Launch(const std::string& fixture) {
    player_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{TORVEL_BINARY, disk_->Path(fixture)},
        PlayerEnvironment(x_.Name(), bus_.Address(), runtime_), -1,
        ::testing::TempDir() + "torvel-failing-disk-e2e.stderr");
    const auto window = x_.WaitForWindow("ТОРВЕЛЬ", kPatience);
    ASSERT_TRUE(window) << "no window captioned ТОРВЕЛЬ appeared";
    window_ = *window;
  }
  void StartWith(const std::string& fixture) {
    ASSERT_NO_FATAL_FAILURE(Launch(fixture));
    ASSERT_TRUE(WaitForEyes(Eyes::Blue)) << "the given file did not open";
  }

  // The fixture, made in the folder the disk mirrors; the disk is mounted once the first is made.
  std::string Fixture(const std::string& type, int seconds) {
    const std::string path = MakeFixture(type, source_.Path(), seconds);
    if (!disk_) disk_ = std::make_unique<FaultyDisk>(source_.Path());
    return std::filesystem::path(path).filename();
  }
  off_t Size(const std::string& fixture) {
    return static_cast<off_t>(std::filesystem::file_size(source_.File(fixture)));
  }

  Eyes EyesShown() {
    const std::vector<unsigned char> rgb =
        x_.Grab(window_, layout::kClientWidth, layout::kClientHeight);
    if (rgb.empty()) return Eyes::Unclear;
    // Columns 18-37 and rows 15-19 of the eye pictures.
    std::array<double, 3> m{};
    for (int y = 65; y <= 69; ++y)
      for (int x = 195; x <= 214; ++x)
        for (int c = 0; c < 3; ++c) m[c] += rgb[(y * layout::kClientWidth + x) * 3 + c] / 100.0;
    const auto above = [](double a, double b, double c) { return a > b + 40 && a > c + 40; };
    if (above(m[0], m[1], m[2])) return Eyes::Red;
    if (above(m[2], m[0], m[1])) return Eyes::Blue;
    if (m[0] > m[2] + 40 && m[1] > m[2] + 40) return Eyes::Yellow;
    if (above(m[1], m[0], m[2])) return Eyes::Green;
    return Eyes::Unclear;
  }
  bool WaitForEyes(Eyes eyes) {
    return WaitUntil([&] { return EyesShown() == eyes; }, kPatience);
  }

  std::string PlaybackStatus() {
    const std::string reply = bus_.Call(kService, kPath, "org.freedesktop.DBus.Properties.Get",
                                        {kPlayer, "PlaybackStatus"})
                                  .output;
    const auto open = reply.find("<'"), close = reply.find("'>");
    return open == std::string::npos || close == std::string::npos
               ? reply
               : reply.substr(open + 2, close - open - 2);
  }
  bool WaitForStatus(const std::string& status) {
    return WaitUntil([&] { return PlaybackStatus() == status; }, kPatience);
  }
  void Command(const std::string& method, const std::vector<std::string>& args = {}) {
    ASSERT_EQ(bus_.Call(kService, kPath, std::string(kPlayer) + "." + method, args).exitCode, 0);
  }

  void Click(const layout::Box& button) {
    x_.Click(window_, button.left + button.width / 2, button.top + button.height / 2);
  }

  // Plays the fixture until a read of it waits at offset.
  void PlayUntilAReadStalls(const std::string& fixture, off_t offset) {
    disk_->StallAt(fixture, offset);
    Command("Play");
    ASSERT_TRUE(WaitForStatus("Playing"));
    ASSERT_TRUE(disk_->WaitForWaitingRead(kPatience)) << "playback never reached the stall";
  }

  bool BoxShown() { return x_.WaitForWindow("ТВЛ", 100ms).has_value(); }

  XServer x_;
  PrivateBus bus_;
  TempDir source_{"torvel-failing-disk"};
  TempDir runtime_{"torvel-failing-disk-run"};
  std::unique_ptr<FaultyDisk> disk_;
  std::unique_ptr<ChildProcess> player_;
  Window window_ = 0;
};

// Exit and the desktop's close end the program while a read of the medium never returns: its
// streaming thread is left behind, not waited for.
TEST_F(FailingDisk, ExitAndTheDesktopsCloseEndWhileAReadStalls) {
  for (const bool exitButton : {true, false}) {
    SCOPED_TRACE(exitButton ? "exit button" : "the desktop's close");
    const std::string wav = Fixture("wav", 20);
    StartWith(wav);
    PlayUntilAReadStalls(wav, Size(wav) / 10);
    PingClient ping(x_.Name());
    EXPECT_TRUE(ping.Answers(window_, kPatience)) << "frozen while playback waits for the disk";

    if (exitButton)
      Click(layout::kExitButton);
    else
      x_.RequestClose(window_);
    // The kernel lets the process end once its read is interrupted, as a hung share does.
    EXPECT_EQ(player_->WaitExit(kPatience), 0);
    player_.reset();
    disk_->Recover();
  }
}

// The close button stops and closes a medium whose read never returns, and the window answers
// the desktop meanwhile; once reads recover, the medium opens and plays again.
TEST_F(FailingDisk, CloseWhileAReadStallsKeepsAnsweringAndTheMediumPlaysOnceReadsRecover) {
  const std::string wav = Fixture("wav", 20);
  StartWith(wav);
  PlayUntilAReadStalls(wav, Size(wav) / 10);

  Click(layout::kCloseButton);
  PingClient ping(x_.Name());
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (EyesShown() != Eyes::Red && std::chrono::steady_clock::now() < deadline)
    ASSERT_TRUE(ping.Answers(window_, 30s)) << "frozen while closing a medium that cannot read";
  EXPECT_EQ(EyesShown(), Eyes::Red);
  EXPECT_EQ(PlaybackStatus(), "Stopped");
  EXPECT_GE(disk_->WaitingReads(), 1) << "the read was to stall throughout";

  disk_->Recover();
  Command("OpenUri", {"file://" + disk_->Path(wav)});
  ASSERT_TRUE(WaitForEyes(Eyes::Blue));
  Command("Play");
  EXPECT_TRUE(WaitForStatus("Playing"));
  EXPECT_TRUE(WaitForEyes(Eyes::Green));
  EXPECT_FALSE(BoxShown()) << "an error box";
}

// A read error early on stops the medium there: one box in the media layer's words, the
// window and the desktop no longer told it plays. Play fails the same way while reads still fail;
// once they recover, play plays the medium to its end without a new open.
TEST_F(FailingDisk, AReadErrorMidPlayStopsWithOneBoxAndPlayPlaysOnceReadsRecover) {
  for (const char* type : {"wav", "mp3_cbr_no_xing_id3", "ogg"}) {
    SCOPED_TRACE(type);
    const std::string fixture = Fixture(type, 6);
    StartWith(fixture);
    // Near the start: the rewind after the stop reads ahead as far, into the failing part.
    disk_->FailAt(fixture, Size(fixture) / 10);
    for (int attempt = 1; attempt <= 2; ++attempt) {
      SCOPED_TRACE(attempt);
      const int failedBefore = disk_->FailedReads();
      Click(layout::kPlayButton);
      ASSERT_TRUE(WaitForStatus("Playing"));

      const auto box = x_.WaitForWindow("ТВЛ", kPatience);
      ASSERT_TRUE(box) << "no error box";
      EXPECT_GT(disk_->FailedReads(), failedBefore);
      // The box stands over the eyes, and the desktop hears of the window's state once it is
      // gone.
      x_.RequestClose(*box);
      ASSERT_TRUE(WaitUntil([&] { return !BoxShown(); }, kPatience));
      EXPECT_TRUE(WaitForStatus("Stopped"));
      // The bus hears of the stop before the window is repainted: the eyes are waited for.
      EXPECT_TRUE(WaitForEyes(Eyes::Blue)) << Name(EyesShown());
      // The ticks go on; none of them tells the failure again.
      EXPECT_FALSE(x_.WaitForWindow("ТВЛ", 3s)) << "a second box";
    }

    disk_->Recover();
    Click(layout::kPlayButton);
    EXPECT_TRUE(WaitForStatus("Playing"));
    // Played through where it failed, to its end: the loaded eyes again, without a word.
    EXPECT_TRUE(WaitForStatus("Stopped"));
    EXPECT_TRUE(WaitForEyes(Eyes::Blue)) << Name(EyesShown());
    EXPECT_FALSE(BoxShown()) << "an error box";

    Click(layout::kExitButton);
    EXPECT_EQ(player_->WaitExit(kPatience), 0);
    player_.reset();
  }
}

// A bad sector in the middle of an MP3 without a Xing header, which only the scan of its length
// reads while it opens: the open fails with a box, nothing is open, and once reads recover the
// file opens and plays.
TEST_F(FailingDisk, ABadSectorMetByTheLengthScanFailsTheOpenWithABoxAndTheFileOpensOnceMended) {
  const std::string fixture = Fixture("mp3_cbr_no_xing_id3", 30);
  disk_->FailAt(fixture, Size(fixture) * 3 / 4, 4096);
  Launch(fixture);
  const auto box = x_.WaitForWindow("ТВЛ", kPatience);
  ASSERT_TRUE(box) << "no error box";
  EXPECT_GE(disk_->FailedReads(), 1);
  x_.RequestClose(*box);
  ASSERT_TRUE(WaitUntil([&] { return !BoxShown(); }, kPatience));
  EXPECT_TRUE(WaitForEyes(Eyes::Red)) << Name(EyesShown());

  disk_->Recover();
  Command("OpenUri", {"file://" + disk_->Path(fixture)});
  ASSERT_TRUE(WaitForEyes(Eyes::Blue)) << Name(EyesShown());
  Command("Play");
  EXPECT_TRUE(WaitForStatus("Playing"));
  EXPECT_FALSE(BoxShown()) << "an error box";
  Click(layout::kExitButton);
  EXPECT_EQ(player_->WaitExit(kPatience), 0);
  player_.reset();
}

}  // namespace
