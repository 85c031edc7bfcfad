#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/e2e/Process.h"
#include "tests/e2e/XServer.h"

using namespace std::chrono_literals;

namespace {

constexpr int kClientWidth = 421;
constexpr int kClientHeight = 129;

// The built player on a display of its own, as a user starts it.
class PlayerOnX : public ::testing::Test {
 protected:
  void SetUp() override {
    player_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{TORVEL_BINARY},
        EnvironmentWith({{"DISPLAY", x_.Name()}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}}),
        -1, stderr_);
    const auto window = x_.WaitForWindow("ТОРВЕЛЬ", 20s);
    ASSERT_TRUE(window) << "no window captioned ТОРВЕЛЬ appeared";
    window_ = *window;
  }

  // Average colour of the window's pixels in [x0, x1] × [y0, y1].
  std::array<double, 3> Mean(const std::vector<unsigned char>& rgb, int x0, int x1, int y0,
                             int y1) {
    std::array<double, 3> sum{};
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        for (int c = 0; c < 3; ++c) sum[c] += rgb[(y * kClientWidth + x) * 3 + c];
    const double n = (x1 - x0 + 1) * (y1 - y0 + 1);
    for (auto& s : sum) s /= n;
    return sum;
  }

  XServer x_;
  std::string stderr_ = ::testing::TempDir() + "torvel-e2e.stderr";
  std::unique_ptr<ChildProcess> player_;
  Window window_ = 0;
};

TEST_F(PlayerOnX, StartsIdleAtItsPlaceAndEndsWithZeroWhenTheDesktopClosesIt) {
  XWindowAttributes a;
  ASSERT_TRUE(XGetWindowAttributes(x_.Connection(), window_, &a));
  EXPECT_EQ(a.width, kClientWidth);
  EXPECT_EQ(a.height, kClientHeight);
  int left = 0, top = 0;
  Window child;
  XTranslateCoordinates(x_.Connection(), window_, DefaultRootWindow(x_.Connection()), 0, 0, &left,
                        &top, &child);
  EXPECT_EQ(left, 201);  // no window manager here: the client area stands at the outer corner
  EXPECT_EQ(top, 165);
  EXPECT_EQ(x_.Property(window_, "_NET_WM_ICON_NAME"), "ТВЛ");

  // The idle face: its eyes, picture columns 18-37 and rows 15-19 of the box at 177,50, are red.
  std::array<double, 3> eyes{};
  for (auto deadline = std::chrono::steady_clock::now() + 10s;
       std::chrono::steady_clock::now() < deadline; std::this_thread::sleep_for(100ms)) {
    eyes = Mean(x_.Grab(window_, kClientWidth, kClientHeight), 195, 214, 65, 69);
    if (eyes[0] > eyes[1] + 40 && eyes[0] > eyes[2] + 40) break;
  }
  EXPECT_GT(eyes[0], eyes[1] + 40)
      << "eyes are not red: " << eyes[0] << "," << eyes[1] << "," << eyes[2];
  EXPECT_GT(eyes[0], eyes[2] + 40);

  x_.RequestClose(window_);
  EXPECT_EQ(player_->WaitExit(10s), 0);
}

TEST_F(PlayerOnX, ExitButtonEndsWithZero) {
  x_.Click(window_, 295, 118);
  EXPECT_EQ(player_->WaitExit(10s), 0);
}

// A logout, a terminal's Ctrl+C or hang-up, or kill: each ends the player as the desktop's close
// does, with 0, not as the signal's default would.
class PlayerSignalled : public PlayerOnX, public ::testing::WithParamInterface<int> {};

TEST_P(PlayerSignalled, EndsWithZeroAsWhenTheDesktopClosesIt) {
  ASSERT_EQ(kill(player_->Pid(), GetParam()), 0);
  EXPECT_EQ(player_->WaitExit(10s), 0);
}

INSTANTIATE_TEST_SUITE_P(Signals, PlayerSignalled, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

// The display going away is no signal to answer: the player ends by itself, with neither a crash
// nor a hang.
TEST_F(PlayerOnX, EndsByItselfWhenTheDisplayGoesAway) {
  x_.Vanish();
  const std::optional<int> code = player_->WaitExit(2min);
  ASSERT_TRUE(code) << "still running without a display";
  EXPECT_NE(*code, -1) << "died of a signal";
  std::ifstream errors(stderr_);
  const std::string said((std::istreambuf_iterator<char>(errors)), {});
  EXPECT_EQ(said.find("AddressSanitizer"), std::string::npos) << said;
}

TEST(PlayerWithoutDisplay, SaysSoInOneLineAndFails) {
  const std::string errors = ::testing::TempDir() + "torvel-nodisplay.stderr";
  ChildProcess player(
      {TORVEL_BINARY},
      EnvironmentWith({{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}}), -1,
      errors);
  const auto code = player.WaitExit(10s);
  ASSERT_TRUE(code) << "hung without a display";
  EXPECT_NE(*code, 0);
  std::ifstream in(errors);
  std::stringstream read;
  read << in.rdbuf();
  const std::string text = read.str();
  EXPECT_NE(text.find("display"), std::string::npos) << text;
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
}

}  // namespace
