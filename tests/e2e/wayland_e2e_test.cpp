#include <gtest/gtest.h>
#include <signal.h>

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QString>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "tests/e2e/KeyedWindow.h"
#include "tests/e2e/Process.h"
#include "tests/e2e/Weston.h"
#include "tests/e2e/XwaylandClient.h"
#include "tests/support/TempDir.h"

using namespace std::chrono_literals;

namespace {

constexpr int kClientWidth = 421;
constexpr int kClientHeight = 129;
// The idle face's red eyes: picture columns 18-37 and rows 15-19 of the box at 177,50.
const QRect kEyes(195, 65, 20, 5);
const QRgb kBackground =
    qRgb(Weston::kBackground[0], Weston::kBackground[1], Weston::kBackground[2]);
const QRgb kPicture = qRgb(kPictureRgb[0], kPictureRgb[1], kPictureRgb[2]);

std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The libraries mapped into a running process.
std::string MappedFiles(pid_t pid) {
  return ReadAll("/proc/" + std::to_string(pid) + "/maps");
}

// The smallest rectangle holding every pixel for which `take` holds; empty when there is none.
template <class Take>
QRect Bounds(const QImage& image, Take take) {
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (take(image.pixel(x, y) | 0xff000000u)) box |= QRect(x, y, 1, 1);
  return box;
}

// Every pixel of the box is exactly the colour.
bool Everywhere(const QImage& image, const QRect& box, QRgb colour) {
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x)
      if ((image.pixel(x, y) | 0xff000000u) != colour) return false;
  return true;
}

// The box is red on average: its red well above its green and its blue.
bool Red(const QImage& image, const QRect& box) {
  double r = 0, g = 0, b = 0;
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x) {
      const QRgb p = image.pixel(x, y);
      r += qRed(p), g += qGreen(p), b += qBlue(p);
    }
  return r > g + 40.0 * box.width() * box.height() && r > b + 40.0 * box.width() * box.height();
}

QRegion Union(const std::vector<QRect>& rects) {
  QRegion region;
  for (const QRect& r : rects) region += r;
  return region;
}

// Photographs weston's output until `done` accepts one; the last photograph taken.
template <class Done>
QImage PhotographUntil(Weston& weston, Done done, std::chrono::milliseconds timeout) {
  QImage photo;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    if (const auto path = weston.Photograph(60s)) {
      photo = QImage(QString::fromStdString(*path)).convertToFormat(QImage::Format_RGB32);
      if (!photo.isNull() && done(photo)) break;
    }
    std::this_thread::sleep_for(200ms);
  }
  return photo;
}

// The input region the client last gave a surface, as its Wayland connection logged it
// (WAYLAND_DEBUG); nullopt when it gave none or cleared it (then the whole surface takes input).
std::optional<QRegion> LastInputRegion(const std::string& log) {
  static const std::regex create(R"(create_region\(new id wl_region@(\d+)\))");
  static const std::regex add(R"(wl_region@(\d+)\.add\((-?\d+), (-?\d+), (\d+), (\d+)\))");
  static const std::regex set(R"(set_input_region\((?:wl_region@(\d+)|nil)\))");
  std::map<std::string, QRegion> regions;
  std::optional<QRegion> last;
  std::istringstream lines(log);
  std::smatch m;
  for (std::string line; std::getline(lines, line);) {
    if (std::regex_search(line, m, create))
      regions[m[1]] = QRegion();
    else if (std::regex_search(line, m, add))
      regions[m[1]] += QRect(std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]), std::stoi(m[5]));
    else if (std::regex_search(line, m, set))
      last = m[1].matched ? std::optional<QRegion>(regions[m[1]]) : std::nullopt;
  }
  return last;
}

// With Xwayland in the session the player stays an X11 client: only there can its window place
// itself and key its colour.
class WaylandSessionWithXwayland : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(weston_.WaitUntilReady(60s)) << "weston did not start:\n" << weston_.Log();
  }
  Weston weston_{true};
  TempDir logs_{"torvel-xwayland"};  // tests run side by side
  std::string stderr_ = logs_.File("client.stderr");
};

TEST_F(WaylandSessionWithXwayland, PlayerIsAnX11WindowDrawnWholeAndWaylandIsNeverLoaded) {
  ChildProcess player({TORVEL_BINARY}, weston_.SessionEnvironment(), -1, stderr_);
  XwaylandClient x(weston_.XDisplay());
  ASSERT_TRUE(x.Connected()) << "cannot reach Xwayland at " << weston_.XDisplay();
  const auto window = x.WaitForWindow("ТОРВЕЛЬ", 120s);
  ASSERT_TRUE(window) << "no X11 window captioned ТОРВЕЛЬ on " << weston_.XDisplay() << ":\n"
                      << ReadAll(stderr_);

  EXPECT_EQ(x.Size(*window), QSize(kClientWidth, kClientHeight));
  QImage pixels;
  for (auto deadline = std::chrono::steady_clock::now() + 120s;
       std::chrono::steady_clock::now() < deadline; std::this_thread::sleep_for(100ms)) {
    pixels = x.Grab(*window);
    if (!pixels.isNull() && Red(pixels, kEyes)) break;
  }
  EXPECT_TRUE(!pixels.isNull() && Red(pixels, kEyes)) << "the idle eyes are not red";
  // The skin covers the client area, so the key leaves nothing out of the window's shape.
  EXPECT_FALSE(x.BoundingShape(*window));
  const std::string mapped = MappedFiles(player.Pid());
  EXPECT_EQ(mapped.find("libqwayland"), std::string::npos);
  EXPECT_EQ(mapped.find("libQt6WaylandClient"), std::string::npos);

  x.RequestClose(*window);
  EXPECT_EQ(player.WaitExit(60s), 0);
}

TEST_F(WaylandSessionWithXwayland, KeyedStripIsOutOfTheX11WindowsShape) {
  ChildProcess keyed({KEYED_WINDOW_BINARY}, weston_.SessionEnvironment(), -1, stderr_);
  XwaylandClient x(weston_.XDisplay());
  ASSERT_TRUE(x.Connected()) << "cannot reach Xwayland at " << weston_.XDisplay();
  const auto window = x.WaitForWindow(kKeyedCaption, 120s);
  ASSERT_TRUE(window) << ReadAll(stderr_);
  const QRect picture(0, 0, kPictureWidth, kKeyedHeight);
  const auto bounding = x.BoundingShape(*window);
  ASSERT_TRUE(bounding) << "the window has no shape";
  EXPECT_EQ(Union(*bounding), QRegion(picture));
  // The server hands the pointer to what lies in both shapes.
  EXPECT_EQ(Union(*bounding).intersected(Union(x.InputShape(*window))), QRegion(picture));
  x.RequestClose(*window);
  EXPECT_EQ(keyed.WaitExit(60s), 0);
}

// Without Xwayland the player is a Wayland client; the compositor places the window.
class WaylandSessionAlone : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(weston_.WaitUntilReady(60s)) << "weston did not start:\n" << weston_.Log();
  }
  Weston weston_{false};
  TempDir logs_{"torvel-wayland"};  // tests run side by side
  std::string stderr_ = logs_.File("client.stderr");
};

TEST_F(WaylandSessionAlone, PlayerShowsItsIdleSkinStaysUpAndEndsWithZeroWhenAskedToClose) {
  auto env = weston_.SessionEnvironment();
  // Without Qt's own title bar the photograph's only pixels off the desktop are the client area.
  env["QT_WAYLAND_DISABLE_WINDOWDECORATION"] = "1";
  env["WAYLAND_DEBUG"] = "client";
  ChildProcess player({TORVEL_BINARY}, env, -1, stderr_);
  const QImage photo = PhotographUntil(
      weston_,
      [](const QImage& p) {
        const QRect client = Bounds(p, [](QRgb c) { return c != kBackground; });
        return client.size() == QSize(kClientWidth, kClientHeight) &&
               Red(p, kEyes.translated(client.topLeft()));
      },
      120s);
  ASSERT_FALSE(photo.isNull()) << "no photograph of weston's output:\n" << weston_.Log();
  const QRect client = Bounds(photo, [](QRgb c) { return c != kBackground; });
  EXPECT_EQ(client.size(), QSize(kClientWidth, kClientHeight)) << ReadAll(stderr_);
  EXPECT_TRUE(Red(photo, kEyes.translated(client.topLeft()))) << "the idle eyes are not red";
  // The skin covers the client area: all of it takes clicks.
  const QRegion whole(QRect(QPoint(), client.size()));
  const auto input = LastInputRegion(ReadAll(stderr_));
  EXPECT_EQ(input.value_or(whole).intersected(whole), whole) << "part of the skin takes no clicks";

  EXPECT_FALSE(player.WaitExit(0ms)) << "the player ended:\n" << ReadAll(stderr_);
  // The desktop's close, as a logout or kill sends it.
  ASSERT_EQ(kill(player.Pid(), SIGTERM), 0);
  EXPECT_EQ(player.WaitExit(60s), 0);
}

// The strip the key leaves out shows the desktop behind it and takes no clicks, while the picture
// and the title bar and frame that Qt draws on the same surface do.
TEST_F(WaylandSessionAlone, KeyedStripIsTransparentAndOutOfTheInputRegion) {
  auto env = weston_.SessionEnvironment();
  env["WAYLAND_DEBUG"] = "client";
  ChildProcess keyed({KEYED_WINDOW_BINARY}, env, -1, stderr_);
  const auto pictureOf = [](const QImage& p) {
    return Bounds(p, [](QRgb c) { return c == kPicture; });
  };
  const QImage photo = PhotographUntil(
      weston_,
      [&](const QImage& p) { return pictureOf(p).size() == QSize(kPictureWidth, kKeyedHeight); },
      120s);
  ASSERT_FALSE(photo.isNull()) << "no photograph of weston's output:\n" << weston_.Log();
  const QRect picture = pictureOf(photo);
  ASSERT_EQ(picture.size(), QSize(kPictureWidth, kKeyedHeight));
  const QRect strip(picture.right() + 1, picture.top(), kKeyedWidth - kPictureWidth, kKeyedHeight);
  EXPECT_TRUE(Everywhere(photo, strip, kBackground)) << "the keyed strip is not see-through";

  // The surface: the picture, the strip and the frame around both.
  const QRect surface = Bounds(photo, [](QRgb c) { return c != kBackground; });
  ASSERT_TRUE(surface.contains(strip));
  const auto region = LastInputRegion(ReadAll(stderr_));
  ASSERT_TRUE(region) << "no input region was given";
  const QRegion input = region->translated(surface.topLeft());
  EXPECT_EQ(input.intersected(picture), QRegion(picture));
  EXPECT_TRUE(input.intersected(strip).isEmpty()) << "clicks on the keyed strip are taken";
  const QPoint titleBar(surface.center().x(), (surface.top() + picture.top()) / 2);
  EXPECT_TRUE(input.contains(titleBar)) << "the title bar takes no clicks";
  EXPECT_TRUE(input.contains(QPoint(strip.right() + 1, strip.center().y())))
      << "the frame right of the strip takes no clicks";

  ASSERT_EQ(kill(keyed.Pid(), SIGTERM), 0);
  EXPECT_EQ(keyed.WaitExit(60s), 0);
}

TEST(WaylandDisplayUnreachable, SaysWhichInOneLineAndFails) {
  const TempDir runtime("torvel-nowayland");
  const std::string errors = runtime.File("player.stderr");
  ChildProcess player({TORVEL_BINARY},
                      EnvironmentWith({{"DISPLAY", ""},
                                       {"WAYLAND_DISPLAY", "wayland-nowhere"},
                                       {"XDG_RUNTIME_DIR", runtime.Path()},
                                       {"QT_QPA_PLATFORM", ""}}),
                      -1, errors);
  const auto code = player.WaitExit(60s);
  ASSERT_TRUE(code) << "hung on a Wayland display that is not there";
  EXPECT_NE(*code, 0);
  const std::string text = ReadAll(errors);
  EXPECT_NE(text.find("cannot open the display wayland-nowhere"), std::string::npos) << text;
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
}

}  // namespace
