#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstring>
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
// For each call of member in a binary monitor's log (messages as they travelled): whether its
// caller said it expects no reply.
std::vector<bool> NoReplyFlags(const std::string& raw, const std::string& member) {
  std::vector<bool> flags;
  auto word = [&](std::size_t at) {
    std::uint32_t value = 0;
    std::memcpy(&value, raw.data() + at, 4);
    return std::size_t{value};  // the monitor runs here: the bytes are in this machine's order
  };
  const std::string name = member + '\0';
  for (std::size_t at = 0; at + 16 <= raw.size();) {
    // The body starts at the next multiple of 8 from the message's own start.
    const std::size_t header = 16 + word(at + 12);
    const std::size_t headerEnd = at + header;
    const std::size_t end = at + (header + 7) / 8 * 8 + word(at + 4);
    if (end > raw.size()) break;
    const std::size_t found = raw.find(name, at + 16);
    if (raw[at + 1] == 1 && found < headerEnd) flags.push_back((raw[at + 2] & 1) != 0);
    at = end;
  }
  return flags;
}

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
  // In dir when given, as a shell started there would.
  std::unique_ptr<ChildProcess> Start(const std::vector<std::string>& args = {},
                                      const std::string& busAddress = {},
                                      const std::string& dir = {}) {
    std::vector<std::string> argv = {TORVEL_BINARY};
    if (!dir.empty()) argv = {"/bin/sh", "-c", "cd \"$0\" && exec \"$@\"", dir, TORVEL_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    return std::make_unique<ChildProcess>(
        argv,
        PlayerEnvironment(x_.Name(), busAddress.empty() ? bus_.Address() : busAddress, media_), -1,
        stderr_);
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

  // bus_flood's count of calls answered and refused as too many.
  std::pair<int, int> Flood(const std::string& method, int count,
                            const std::string& argument = {}) {
    const std::string counts = media_.File("flood.out");
    std::vector<std::string> argv = {"/bin/sh",
                                     "-c",
                                     "exec \"$@\" >\"$0\"",
                                     counts,
                                     BUS_FLOOD_BINARY,
                                     bus_.Address(),
                                     kService,
                                     kPath,
                                     kPlayer,
                                     method,
                                     std::to_string(count)};
    if (!argument.empty()) argv.push_back(argument);
    ChildProcess flood(argv, EnvironmentWith({}));
    if (flood.WaitExit(kPatience) != 0) return {-1, -1};
    std::pair<int, int> answered{-1, -1};
    std::ifstream(counts) >> answered.first >> answered.second;
    return answered;
  }

  // The error box, once it shows, as the X server has it: whether all of it is on the screen.
  void ExpectABoxOnTheScreen() {
    const auto box = x_.WaitForWindow("ТВЛ", kPatience);
    ASSERT_TRUE(box) << "no error box";
    XWindowAttributes shown{};
    ASSERT_TRUE(XGetWindowAttributes(x_.Connection(), *box, &shown));
    Screen* screen = shown.screen;
    EXPECT_LE(shown.width, WidthOfScreen(screen));
    EXPECT_LE(shown.height, HeightOfScreen(screen));
    EXPECT_GE(shown.x, 0);
    EXPECT_GE(shown.y, 0);
    x_.RequestClose(*box);
    EXPECT_TRUE(WaitUntil([&] { return !x_.WaitForWindow("ТВЛ", 0ms); }, kPatience));
  }

  std::string Errors() {
    std::ifstream in(stderr_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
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
  // Long enough that it still plays when the click comes, however busy the machine.
  MakeTaggedFixture(song, 300, {"Песня ветра", "Ансамбль", "Дороги", 7});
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
  EXPECT_GE(*landedUs, 30'000'000) << "a tenth of 300 s forward from where it played";
  EXPECT_LE(*landedUs, 300'000'000);

  EXPECT_EQ(Method("org.mpris.MediaPlayer2.Quit").exitCode, 0);
  EXPECT_EQ(player->WaitExit(kPatience), 0);
}

// A first player that does not answer its bus (stopped here; frozen in a slow read alike): a new
// start hands its file over without waiting for an answer and ends, and no second window opens.
// The file opens once the first player goes on.
TEST_F(MediaControls, AStartHandsItsFileToAPlayerThatDoesNotAnswerWithoutWaiting) {
  Media("-first.wav", 10);
  const std::string later = Media("later.wav", 10);
  // A name that begins with '-' is reached after "--".
  auto player = Start({"--", "-first.wav"}, {}, media_.Path());
  ASSERT_TRUE(x_.WaitForWindow("ТОРВЕЛЬ", kPatience));
  ASSERT_TRUE(WaitForPlayer());
  ASSERT_TRUE(WaitForTitle("-first.wav"));
  bus_.Monitor("type='method_call',path='/org/mpris/MediaPlayer2'", true);

  ASSERT_EQ(kill(player->Pid(), SIGSTOP), 0);
  EXPECT_EQ(Start({later})->WaitExit(kPatience), 0);
  for (const char* member : {"OpenUri", "Raise"}) {
    SCOPED_TRACE(member);
    EXPECT_EQ(NoReplyFlags(bus_.Monitored(), member), std::vector<bool>{true})
        << "sent once, expecting no reply";
  }
  ASSERT_EQ(kill(player->Pid(), SIGCONT), 0);
  EXPECT_TRUE(WaitForTitle("later.wav"));
  EXPECT_EQ(Method("org.mpris.MediaPlayer2.Quit").exitCode, 0);
  EXPECT_EQ(player->WaitExit(kPatience), 0);
}

// A hostile client's flood of commands: a few wait and run, the rest are refused at once. The bus
// is answered straight after, and a stop sent last comes soon, after the few that waited.
TEST_F(MediaControls, AFloodOfCommandsIsRefusedBeyondAFew) {
  auto player = Start({Media("tone.wav", 600)});
  ASSERT_TRUE(x_.WaitForWindow("ТОРВЕЛЬ", kPatience));
  ASSERT_TRUE(WaitForPlayer());
  ASSERT_TRUE(WaitForTitle("tone.wav"));
  const auto [answered, refused] = Flood("PlayPause", 10000);
  EXPECT_EQ(answered + refused, 10000);
  EXPECT_GT(refused, 0) << "all " << answered << " waited their turn";
  EXPECT_EQ(Get(kRoot, "Identity").exitCode, 0);
  EXPECT_EQ(Method("org.mpris.MediaPlayer2.Player.Stop").exitCode, 0);
  EXPECT_TRUE(WaitForStatus("Stopped"));
  EXPECT_EQ(Method("org.mpris.MediaPlayer2.Quit").exitCode, 0);
  EXPECT_EQ(player->WaitExit(kPatience), 0);
}

// Names as long as a hostile client likes: one beyond the system's limit is refused in its own
// short words before the file open is touched, and one within it (a folder nested deep) is
// shortened; either box fits the screen.
TEST_F(MediaControls, ALongNameNeverMakesABoxLargerThanTheScreen) {
  auto player = Start({Media("tone.wav", 600)});
  ASSERT_TRUE(x_.WaitForWindow("ТОРВЕЛЬ", kPatience));
  ASSERT_TRUE(WaitForPlayer());
  ASSERT_TRUE(WaitForTitle("tone.wav"));
  const std::string huge = media_.File("huge-uri");
  WriteFile(huge, "file:///" + std::string(1 << 20, 'n') + ".wav");
  EXPECT_EQ(Flood("OpenUri", 1, "@" + huge), std::make_pair(1, 0));
  ExpectABoxOnTheScreen();
  // Commands run one after another: this one runs once the refusal is over, on the file open.
  EXPECT_EQ(Method("org.mpris.MediaPlayer2.Player.PlayPause").exitCode, 0);
  EXPECT_TRUE(WaitForStatus("Playing"));
  EXPECT_TRUE(WaitForTitle("tone.wav"));
  EXPECT_EQ(Method("org.mpris.MediaPlayer2.Player.Stop").exitCode, 0);
  ASSERT_TRUE(WaitForStatus("Stopped"));

  std::string deep = media_.Path();
  while (deep.size() < 3800) {
    deep += "/" + std::string(250, 'd');
    ASSERT_EQ(mkdir(deep.c_str(), 0700), 0);
  }
  EXPECT_EQ(Method("org.mpris.MediaPlayer2.Player.OpenUri", {"file://" + deep}).exitCode, 0);
  ExpectABoxOnTheScreen();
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
