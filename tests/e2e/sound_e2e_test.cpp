#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "tests/e2e/Process.h"
#include "tests/e2e/SoundServer.h"
#include "tests/e2e/XServer.h"
#include "tests/support/RunTool.h"
#include "tests/support/TempDir.h"
#include "tests/support/WavFile.h"
#include "tests/support/WriteFile.h"
#include "ui/Layout.h"

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

// As long as a sanitizer build on a machine with every core busy may need; normally a second.
constexpr auto kPatience = 2min;
// How long a medium is left loaded or paused before a play: sound that comes as late as that
// is the fault looked for, sound well within it is prompt on any machine.
constexpr auto kHeld = 8s;

double Seconds(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// The built player under an X server of the test's own, sounding through a sound server of the
// test's own, as a user starts it with a file.
class Sound : public ::testing::TestWithParam<SoundServerKind> {
 protected:
  void StartPlayer(const std::string& file) {
    player_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{TORVEL_BINARY, file},
        server_.ClientEnvironment(
            {{"DISPLAY", x_.Name()}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}}),
        -1, ::testing::TempDir() + "torvel-sound.stderr");
    const auto window = x_.WaitForWindow("ТОРВЕЛЬ", kPatience);
    ASSERT_TRUE(window) << "no window captioned ТОРВЕЛЬ appeared";
    window_ = *window;
    // Once the file is open its stream stands on the server, holding the first data.
    ASSERT_TRUE(WaitUntil([&] { return !Streams().empty(); }, kPatience)) << "no stream";
  }

  void EndPlayer() {
    Click(layout::kExitButton);
    EXPECT_EQ(player_->WaitExit(kPatience), 0);
    player_.reset();
  }

  void Click(const layout::Box& button) {
    x_.Click(window_, button.left + button.width / 2, button.top + button.height / 2);
  }

  std::string Streams() { return server_.Pactl({"list", "sink-inputs"}).value_or(""); }

  // The position the desktop's media controls read.
  std::int64_t Position() {
    const auto reply = server_.Bus().Call(
        "org.mpris.MediaPlayer2.torvel", "/org/mpris/MediaPlayer2",
        "org.freedesktop.DBus.Properties.Get", {"org.mpris.MediaPlayer2.Player", "Position"});
    const auto at = reply.output.find("int64 ");
    return at == std::string::npos ? -1 : std::stoll(reply.output.substr(at + 6));
  }

  XServer x_;
  SoundServer server_{GetParam()};
  TempDir dir_{"torvel-sound-media"};
  std::unique_ptr<ChildProcess> player_;
  Window window_ = 0;
};

TEST_P(Sound, ComesPromptlyAfterTheMediumSatLoadedOrPaused) {
  const std::string file = dir_.File("tone.wav");
  WriteFile(file, WavBytes(60));
  SinkMonitor monitor(server_);
  StartPlayer(file);
  std::this_thread::sleep_for(kHeld);

  auto clicked = Clock::now();
  Click(layout::kPlayButton);
  auto sound = monitor.SoundAfter(clicked, kPatience);
  ASSERT_TRUE(sound) << "no sound:\n"
                     << Streams() << server_.Pactl({"list", "source-outputs"}).value_or("");
  EXPECT_LT(*sound - clicked, kHeld / 2)
      << "sound came " << Seconds(*sound - clicked) << " s after play";

  Click(layout::kPauseButton);
  std::this_thread::sleep_for(kHeld);
  clicked = Clock::now();
  EXPECT_TRUE(monitor.SilentBetween(clicked - kHeld / 4, clicked)) << "sound while paused";
  Click(layout::kPauseButton);
  sound = monitor.SoundAfter(clicked, kPatience);
  ASSERT_TRUE(sound) << "no sound after resume";
  EXPECT_LT(*sound - clicked, kHeld / 2)
      << "sound came " << Seconds(*sound - clicked) << " s after resume";
  EndPlayer();
}

TEST_P(Sound, ComesBackFromWhereItWasWhenTheServerRestarts) {
  const std::string file = dir_.File("tone.wav");
  WriteFile(file, WavBytes(120));
  auto monitor = std::make_unique<SinkMonitor>(server_);
  StartPlayer(file);
  Click(layout::kPlayButton);
  ASSERT_TRUE(monitor->SoundAfter(Clock::now() - 1s, kPatience)) << "no sound";
  ASSERT_TRUE(WaitUntil([&] { return Position() > 0; }, kPatience)) << "the position stands";

  monitor.reset();
  server_.Stop();
  const std::int64_t lost = Position();
  std::this_thread::sleep_for(kHeld / 2);
  const std::int64_t held = Position();
  EXPECT_LT(held - lost, 2'000'000) << "the position ran on without sound";
  EXPECT_FALSE(x_.WaitForWindow("ТВЛ", 0ms)) << "an error box";
  // The buttons still work meanwhile: a pause and a resume.
  Click(layout::kPauseButton);
  Click(layout::kPauseButton);

  server_.Start();
  const auto back = Clock::now();
  monitor = std::make_unique<SinkMonitor>(server_);
  const auto sound = monitor->SoundAfter(back, kPatience);
  ASSERT_TRUE(sound) << "still silent after the server came back";
  std::cout << "sound " << Seconds(*sound - back) << " s after the server came back\n";
  const std::int64_t resumed = Position();
  const auto since = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - back);
  EXPECT_LT(resumed - held, since.count() + 2'000'000) << "the position skipped ahead";
  EXPECT_TRUE(WaitUntil([&] { return Position() > resumed; }, kPatience)) << "it stands still";
  EXPECT_FALSE(x_.WaitForWindow("ТВЛ", 0ms)) << "an error box";
  EndPlayer();
}

TEST_P(Sound, MixerShowsThePlayersNameIconAndTheMediumsTitleAndRole) {
  const std::string tagged = dir_.File("tagged.ogg");
  ASSERT_TRUE(
      RunTool({"ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
               "sine=frequency=440:sample_rate=44100:duration=30", "-metadata",
               "title=Песня о тоне", "-metadata", "artist=Певец", "-c:a", "libvorbis", tagged}));
  const std::string plain = dir_.File("Без названия.wav");
  WriteFile(plain, WavBytes(30));
  const std::string video = dir_.File("clip.avi");
  ASSERT_TRUE(RunTool({"ffmpeg",
                       "-nostdin",
                       "-loglevel",
                       "error",
                       "-y",
                       "-f",
                       "lavfi",
                       "-i",
                       "sine=frequency=440:sample_rate=44100:duration=30",
                       "-f",
                       "lavfi",
                       "-i",
                       "testsrc=size=160x120:rate=25:duration=30",
                       "-c:v",
                       "mjpeg",
                       "-c:a",
                       "pcm_s16le",
                       "-f",
                       "avi",
                       video}));
  struct Case {
    std::string file;
    std::string role;
    std::string name;
  };
  for (const Case& c :
       {Case{tagged, "music", "Песня о тоне"}, Case{plain, "music", "Без названия.wav"},
        Case{video, "video", "clip.avi"}}) {
    SCOPED_TRACE(c.file);
    StartPlayer(c.file);
    Click(layout::kPlayButton);
    const std::vector<std::string> properties = {
        "application.name = \"ТВЛ\"", "application.icon_name = \"torvel\"",
        "application.id = \"org.example.torvel\"", "media.role = \"" + c.role + "\"",
        "media.name = \"" + c.name + "\""};
    std::string streams;
    EXPECT_TRUE(WaitUntil(
        [&] {
          streams = Streams();
          for (const auto& p : properties)
            if (streams.find(p) == std::string::npos) return false;
          return true;
        },
        kPatience))
        << streams;
    EndPlayer();
  }
}

INSTANTIATE_TEST_SUITE_P(Servers, Sound,
                         ::testing::Values(SoundServerKind::PulseAudio, SoundServerKind::PipeWire),
                         [](const auto& info) {
                           return info.param == SoundServerKind::PulseAudio ? "PulseAudio"
                                                                            : "PipeWire";
                         });

}  // namespace
