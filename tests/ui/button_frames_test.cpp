#include <gtest/gtest.h>

#include <QImage>
#include <QPalette>
#include <QtTest/QTest>
#include <functional>
#include <tuple>
#include <vector>

#include "tests/ui/ShownWindowFixture.h"

namespace {

enum class Frame { None, Raised, Sunken, Other };

const char* Name(Frame f) {
  switch (f) {
    case Frame::None:
      return "none";
    case Frame::Raised:
      return "raised";
    case Frame::Sunken:
      return "sunken";
    case Frame::Other:
      return "other";
  }
  return "?";
}

// What SpeedButton3 draws over the skin, read from a grab of the window.
class ButtonFramesTest : public ShownWindowFixture {
 protected:
  void SetUp() override {
    ShownWindowFixture::SetUp();
    if (HasFatalFailure()) return;
    button_ = Button(3).Widget();
    light_ = button_->palette().color(QPalette::Light).rgb();
    dark_ = button_->palette().color(QPalette::Dark).rgb();
    ASSERT_NE(light_, dark_);
    button_->hide();
    beneath_ = Shown();
    button_->show();
  }

  QImage Shown() {
    return Window()->grab(button_->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
  }

  // Light top and left edges and dark bottom and right ones (or the reverse), one pixel wide,
  // over what lies beneath, which shows unchanged inside. On a scaled screen each pixel of the
  // window is a square of the device's, and so is each of the frame's.
  Frame Read() {
    const QImage shown = Shown();
    if (shown == beneath_) return Frame::None;
    const int scale = static_cast<int>(shown.devicePixelRatio());
    const int r = shown.width() / scale - 1;
    const int b = shown.height() / scale - 1;
    for (const auto& [frame, topLeft, bottomRight] :
         {std::tuple{Frame::Raised, light_, dark_}, std::tuple{Frame::Sunken, dark_, light_}}) {
      bool matches = true;
      for (int y = 0; y < shown.height() && matches; ++y)
        for (int x = 0; x < shown.width() && matches; ++x) {
          QRgb expected = beneath_.pixel(x, y);
          if (x / scale == r || y / scale == b)
            expected = bottomRight;
          else if (x / scale == 0 || y / scale == 0)
            expected = topLeft;
          matches = shown.pixel(x, y) == expected;
        }
      if (matches) return frame;
    }
    return Frame::Other;
  }

  QWidget* button_ = nullptr;
  QRgb light_ = 0;
  QRgb dark_ = 0;
  QImage beneath_;
};

TEST_F(ButtonFramesTest, FrameFollowsPointerAndPress) {
  const QPoint on(140, 118);
  const QPoint out(140, 60);
  struct Case {
    const char* what;
    std::function<void(QWidget*)> gesture;
    Frame frame;
    Qt::MouseButtons held = Qt::NoButton;  // left down by the gesture
  };
  const Case kCases[] = {
      {"pointer elsewhere", [&](QWidget* w) { QTest::mouseMove(w, out); }, Frame::None},
      {"pointer resting on it", [&](QWidget* w) { QTest::mouseMove(w, on); }, Frame::Raised},
      {"pressed inside",
       [&](QWidget* w) {
         QTest::mouseMove(w, on);
         QTest::mousePress(w, Qt::LeftButton, {}, on);
       },
       Frame::Sunken, Qt::LeftButton},
      {"pressed, pointer moved out",
       [&](QWidget* w) {
         QTest::mousePress(w, Qt::LeftButton, {}, on);
         QTest::mouseMove(w, out);
       },
       Frame::Raised, Qt::LeftButton},
      {"pressed, out and back in",
       [&](QWidget* w) {
         QTest::mousePress(w, Qt::LeftButton, {}, on);
         QTest::mouseMove(w, out);
         QTest::mouseMove(w, on);
       },
       Frame::Sunken, Qt::LeftButton},
      {"released inside", [&](QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, on); },
       Frame::Raised},
      {"released outside",
       [&](QWidget* w) {
         QTest::mousePress(w, Qt::LeftButton, {}, on);
         QTest::mouseMove(w, out);
         QTest::mouseRelease(w, Qt::LeftButton, {}, out);
       },
       Frame::None},
      {"right button held on it",
       [&](QWidget* w) {
         QTest::mouseMove(w, on);
         QTest::mousePress(w, Qt::RightButton, {}, on);
       },
       Frame::Raised, Qt::RightButton},
      {"pressed beside, moved onto it",
       [&](QWidget* w) {
         QTest::mousePress(w, Qt::LeftButton, {}, out);
         QTest::mouseMove(w, on);
       },
       Frame::None, Qt::LeftButton},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    c.gesture(Window());
    EXPECT_STREQ(Name(Read()), Name(c.frame));
    // Back to rest: every button up, the pointer away.
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton})
      if (c.held.testFlag(button)) QTest::mouseRelease(Window(), button, {}, out);
    QTest::mouseMove(Window(), out);
  }
  EXPECT_EQ(TakeClicks(), std::vector<int>{3});  // only "released inside" clicked
}

}  // namespace
