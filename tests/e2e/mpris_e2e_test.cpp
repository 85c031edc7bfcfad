#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "tests/e2e/PrivateBus.h"
#include "tests/e2e/Process.h"
#include "tests/e2e/XServer.h"
#include "tests/support/MediaFixtures.h"
#include "tests/support/TempDir.h"
#include "tests/support/WavFile.h"
#include "tests/support/WriteFile.h"
#include "ui/Layout.h"

using namespace std::chrono_literals;

namespace {

constexpr const char* kService = "org.mpris.MediaPlayer2.torvel";
constexpr const char* kPath = "/org/mpris/MediaPlayer2";
constexpr const char* kRoot = "org.mpris.MediaPlayer2";
constexpr const char* kPlayer = "org.mpris.MediaPlayer2.Player";
// As long as a sanitizer build on a machine with every core busy may need; normally a second.
constexpr auto kPatience = 2min;

// The position of the first Seeked that dbus-monitor has printed whole, in microseconds.
std::optional<long long> SeekedUs(const std::string& monitored) {
  const auto signal = monitored.find("member=Seeked");
  if (signal == std::string::npos) return std::nullopt;
  const auto value = monitored.find("int64 ", signal);
  if (value == std::string::npos || monitored.find('\n', value) == std::string::npos)
    return std::nullopt;
  return std::stoll(monitored.substr(value + 6));
}

// The built player on an X server and a session bus of the test's own, driven by the desktop's
// usual clients rather than by ours. Audio goes to the media layer's silent fallback.
class MediaControls : public ::testing::Test {
 protected:
  std::unique_ptr<ChildProcess> Start(const std::vector<std::string>& args = {},
                                      const std::string& busAddress = {}) {
    std::vector<std::string> argv = {TORVEL_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    return std::make_unique<ChildProcess>(
        argv,
        EnvironmentWith(
            {{"DISPLAY", x_.Name()},
             {"DBUS_SESSION_BUS_ADDRESS", busAddress.empty() ? bus_.Address() : busAddress},
             {"XDG_RUNTIME_DIR", Runtime()},
             {"WAYLAND_DISPLAY", ""},
             {"QT_QPA_PLATFORM", ""},
             {"GST_PLUGIN_FEATURE_RANK",
              "pulsesink:NONE,alsasink:NONE,openalsink:NONE,jackaudiosink:NONE,"
              "oss4sink:NONE,osssink:NONE"}}),
        -1, stderr_);
  }

  // Once the player answers on the bus.
  bool WaitForPlayer() {
    return WaitUntil([this] { return Get(kRoot, "Identity").exitCode == 0; }, kPatience);
  }

  PrivateBus::Reply Get(const char* interface, const char* property) {
    return bus_.Call(kService, kPath, "org.freedesktop.DBus.Properties.Get", {interface, property});
  }
  std::string Value(const char* interface, const char* property) {
    return Get(interface, property).output;
  }
  PrivateBus::Reply Method(const std::string& method, const std::vector<std::string>& args = {}) {
    return bus_.Call(kService, kPath, method, args);
  }
  bool WaitForStatus(const std::string& status) {
    return WaitUntil([&] { return Value(kPlayer, "PlaybackStatus") == "(<'" + status + "'>,)\n"; },
                     kPatience);
  }
  bool WaitForTitle(const std::string& title) {
    return WaitUntil(
        [&] {
          return Value(kPlayer, "Metadata").find("'xesam:title': <'" + title + "'>") !=
                 std::string::npos;
        },
        kPatience);
  }

  std::string Media(const std::string& name, int seconds) {
    const std::string path = media_.File(name);
    WriteFile(path, WavBytes(seconds));
    return path;
  }

  std::string Errors() {
    std::ifstream in(stderr_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::string Runtime() {
    const std::string dir = media_.File("run");
    mkdir(dir.c_str(), 0700);
    return dir;
  }

  XServer x_;
  PrivateBus bus_;
  TempDir media_{"torvel-mpris"};
  std::string stderr_ = ::testing::TempDir() + "torvel-mpris-e2e.stderr";
};

TEST_F(MediaControls, OfferWhatTheButtonsDoAndNothingElse) {
  auto player = Start();
  ASSERT_TRUE(x_.WaitForWindow("ТОРВЕЛЬ", kPatience));
  ASSERT_TRUE(WaitForPlayer());
  const std::pair<const char*, const char*> kRootValues[] = {
      {"Identity", "(<'ТВЛ'>,)\n"},     {"DesktopEntry", "(<'org.example.torvel'>,)\n"},
      {"CanQuit", "(<true>,)\n"},       {"CanRaise", "(<true>,)\n"},
      {"HasTrackList", "(<false>,)\n"}, {"SupportedUriSchemes", "(<['file']>,)\n"},
  };
  for (const auto& [property, value] : kRootValues) EXPECT_EQ(Value(kRoot, property), value);
  const std::string types = Value(kRoot, "SupportedMimeTypes");
  for (const char* type : {"'audio/mpeg'", "'audio/x-wav'", "'video/x-msvideo'", "'audio/midi'"})
    EXPECT_NE(types.find(type), std::string::npos) << types;
  const std::pair<const char*, const char*> kPlayerValues[] = {
      {"PlaybackStatus", "(<'Stopped'>,)\n"},
      {"CanGoNext", "(<false>,)\n"},
      {"CanGoPrevious", "(<false>,)\n"},
      {"CanSeek", "(<false>,)\n"},
      {"CanControl", "(<true>,)\n"},
      {"CanPlay", "(<false>,)\n"},
      {"CanPause", "(<false>,)\n"},
      {"Metadata",
       "(<{'mpris:trackid': <objectpath '/org/mpris/MediaPlayer2/TrackList/NoTrack'>}>,)\n"},
  };
  for (const auto& [property, value] : kPlayerValues) EXPECT_EQ(Value(kPlayer, property), value);

  EXPECT_EQ(Method("org.mpris.MediaPlayer2.Raise").exitCode, 0);
  EXPECT_EQ(Method("org.mpris.MediaPlayer2.Quit").exitCode, 0);
  EXPECT_EQ(player->WaitExit(kPatience), 0);
}

TEST_F(MediaControls, DriveTheWindowThroughItsButtonsAndTellTheBusOfEachChange) {
  const std::string tone = Media("tone.wav", 600);
  auto player = Start();
  const auto window = x_.WaitForWindow("ТОРВЕЛЬ", kPatience);
  ASSERT_TRUE(window);
  ASSERT_TRUE(WaitForPlayer());
  bus_.Monitor("type='signal',path='/org/mpris/MediaPlayer2',member='PropertiesChanged'");

  // Nothing loaded: play does what the button does then, nothing, and no error box shows. The
  // open queued after it runs only once it has been done with.
  EXPECT_EQ(Method("org.mpris.MediaPlayer2.Player.Play").exitCode, 0);
  const auto refused =
      Method("org.mpris.MediaPlayer2.Player.OpenUri", {"https://example.org/a.wav"});
  EXPECT_NE(refused.exitCode, 0);
  EXPECT_NE(refused.output.find("NotSupported"), std::string::npos) << refused.output;
  EXPECT_EQ(Method("org.mpris.MediaPlayer2.Player.OpenUri", {"file://" + tone}).exitCode, 0);
  ASSERT_TRUE(WaitForTitle("tone.wav")) << Value(kPlayer, "Metadata");
  EXPECT_EQ(Value(kPlayer, "PlaybackStatus"), "(<'Stopped'>,)\n");
  EXPECT_FALSE(x_.WaitForWindow("ТВЛ", 200ms)) << "an error box";
  const std::string metadata = Value(kPlayer, "Metadata");
  EXPECT_NE(metadata.find("'xesam:url': <'file://" + tone + "'>"), std::string::npos) << metadata;
  EXPECT_NE(metadata.find("'mpris:length': <int64 600000000>"), std::string::npos) << metadata;
  EXPECT_EQ(Value(kPlayer, "CanPlay"), "(<true>,)\n");

  const std::pair<const char*, const char*> kSteps[] = {
      {"Play", "Playing"},
      {"Pause", "Paused"},
      {"PlayPause", "Playing"},
      {"Stop", "Stopped"},
  };
  for (const auto& [method, status] : kSteps) {
    SCOPED_TRACE(method);
    EXPECT_EQ(Method(std::string("org.mpris.MediaPlayer2.Player.") + method).exitCode, 0);
    EXPECT_TRUE(WaitForStatus(status));
    const std::string signal = std::string("string \"") + status + "\"";
    EXPECT_TRUE(
        WaitUntil([&] { return bus_.Monitored().find(signal) != std::string::npos; }, kPatience))
        << "no PropertiesChanged for " << status << ":\n"
        << bus_.Monitored();
  }
  EXPECT_NE(bus_.Monitored().find("string \"tone.wav\""), std::string::npos)
      << "the title never changed on the bus";

  EXPECT_EQ(Method("org.mpris.MediaPlayer2.Quit").exitCode, 0);
  EXPECT_EQ(player->WaitExit(kPatience), 0);
}

// A file manager's "open with" while a player runs: the file goes to that one, which keeps the
// one window, and the new start ends with 0.
TEST_F(MediaControls, ASecondStartHandsItsFileToTheRunningPlayer) {
  const std::string first = Media("first.wav", 10);
  const std::string second = Media("second.wav", 600);
  const std::string third = Media("third.wav", 10);
  auto player = Start({first});
  ASSERT_TRUE(x_.WaitForWindow("ТОРВЕЛЬ", kPatience));
  ASSERT_TRUE(WaitForPlayer());
  ASSERT_TRUE(WaitForTitle("first.wav")) << "the file given at start was not opened";

  EXPECT_EQ(Start({second})->WaitExit(kPatience), 0);
  EXPECT_TRUE(WaitForTitle("second.wav"));
  EXPECT_EQ(Start()->WaitExit(kPatience), 0) << "a start without a file stays too";

  // A medium in play stays, as the open button leaves it.
  EXPECT_EQ(Method("org.mpris.MediaPlayer2.Player.Play").exitCode, 0);
  ASSERT_TRUE(WaitForStatus("Playing"));
  EXPECT_EQ(Start({third})->WaitExit(kPatience), 0);
  EXPECT_EQ(Method("org.mpris.MediaPlayer2.Player.Pause").exitCode, 0);
  ASSERT_TRUE(WaitForStatus("Paused")) << "the commands after the handover did not run";
  EXPECT_TRUE(WaitForTitle("second.wav"));

  EXPECT_EQ(player->WaitExit(0ms), std::nullopt);
  EXPECT_EQ(Method("org.mpris.MediaPlayer2.Quit").exitCode, 0);
  EXPECT_EQ(player->WaitExit(kPatience), 0);
}

// What the file's tags say is what the desktop shows; a jump by the window's forward button is
// told with where it landed, as clients count the position on from there.
TEST_F(MediaControls, ShowTheTagsAndTellOfAJumpForward) {
  const std::string song = media_.File("song.ogg");
  MakeTaggedFixture(song, 20, {"Песня ветра", "Ансамбль", "Дороги", 7});
  auto player = Start({song});
  const auto window = x_.WaitForWindow("ТОРВЕЛЬ", kPatience);
  ASSERT_TRUE(window);
  ASSERT_TRUE(WaitForPlayer());
  ASSERT_TRUE(WaitForTitle("Песня ветра")) << Value(kPlayer, "Metadata");
  const std::string metadata = Value(kPlayer, "Metadata");
  for (const char* field : {"'xesam:artist': <['Ансамбль']>", "'xesam:album': <'Дороги'>",
                            "'xesam:trackNumber': <7>", "'xesam:url': <'file://"})
    EXPECT_NE(metadata.find(field), std::string::npos) << field << " in " << metadata;

  bus_.Monitor("type='signal',path='/org/mpris/MediaPlayer2',member='Seeked'");
  EXPECT_EQ(Method("org.mpris.MediaPlayer2.Player.Play").exitCode, 0);
  ASSERT_TRUE(WaitForStatus("Playing"));
  const layout::Box forward = layout::kForwardButton;
  x_.Click(*window, forward.left + forward.width / 2, forward.top + forward.height / 2);
  std::optional<long long> landedUs;
  ASSERT_TRUE(
      WaitUntil([&] { return (landedUs = SeekedUs(bus_.Monitored())).has_value(); }, kPatience))
      << "no Seeked after forward:\n"
      << bus_.Monitored();
  EXPECT_GE(*landedUs, 2'000'000) << "a tenth of 20 s forward from where it played";
  EXPECT_LE(*landedUs, 20'000'000);

  EXPECT_EQ(Method("org.mpris.MediaPlayer2.Quit").exitCode, 0);
  EXPECT_EQ(player->WaitExit(kPatience), 0);
}

TEST_F(MediaControls, WithoutASessionBusThePlayerRunsAsBeforeAndSaysNothing) {
  auto player = Start({}, "unix:path=" + media_.File("no-bus-here"));
  const auto window = x_.WaitForWindow("ТОРВЕЛЬ", kPatience);
  ASSERT_TRUE(window);
  x_.Click(*window, 295, 118);  // exit
  EXPECT_EQ(player->WaitExit(kPatience), 0);
  EXPECT_EQ(Errors(), "");
}

}  // namespace
