#include <gtest/gtest.h>

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>
#include <string>
#include <utility>
#include <vector>

#include "forms/Image.h"
#include "forms/Label.h"
#include "forms/ProgressBar.h"
#include "tests/forms/FormsFixture.h"
#include "tests/support/PaintWatch.h"

namespace {

using CachedDrawingTest = FormsFixture;

// The two boxes of the client area, photographed together so that both are drawn the same way.
std::pair<QImage, QImage> Photograph(const TForm& form, const QRect& ours, const QRect& theirs) {
  const QImage shot = form.Client()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const qreal ratio = shot.devicePixelRatio();
  const auto device = [ratio](const QRect& r) {
    return QRect(r.topLeft() * ratio, r.size() * ratio);
  };
  return {shot.copy(device(ours)), shot.copy(device(theirs))};
}

// Text drawn as the label has always drawn it: by drawText, from scratch on every paint.
class DrawnText : public QWidget {
 public:
  // In the label's face, its box 30 rows further down.
  DrawnText(QWidget* parent, const TLabel& label) : QWidget(parent) {
    setFont(label.Widget()->font());
    setGeometry(label.Widget()->geometry().translated(0, 30));
  }
  QString text;
  QColor color = Qt::red;  // as the labels here start

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setPen(color);
    painter.drawText(rect(),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextShowMnemonic |
                         Qt::TextExpandTabs,
                     text);
  }
};

// Each caption, met again after others and in another colour, shows what drawText shows.
TEST_F(CachedDrawingTest, LabelDrawsEachCaptionAsDrawTextDoes) {
  TForm& form = MakeForm(260, 60);
  const QRect ours(0, 0, 257, 25);
  const QRect theirs(0, 30, 257, 25);
  TLabel label(form, {0, 0, 257, 25}, {"Arial Black", 16, clRed});
  DrawnText reference(form.Client(), label);
  ASSERT_EQ(reference.geometry(), theirs);
  reference.show();
  const std::vector<std::string> kCaptions = {
      "Гроза.ogg",
      "",
      " ",
      "Гроза.ogg",  // again, once others came between
      "   Гроза.og",
      "    Гроза.og",
      "Гроза.ogx",
      "a\tb\t\tc",
      "\tЁж",
      "W&W",
      "&&",
      "a&&b&",
      "&",
      "line\nfeed\rreturn",
      "fi ffi fl AV Ta",
      "a much longer caption than the label has room for, cut at its right edge",
      "Гроза.ogg",
  };
  const struct {
    TColor ours;
    QColor theirs;
  } kColours[] = {{clRed, Qt::red}, {clBlue, Qt::blue}};
  for (const auto& colour : kColours) {
    label.SetFontColor(colour.ours);
    reference.color = colour.theirs;
    for (const std::string& caption : kCaptions) {
      SCOPED_TRACE(testing::Message() << "caption \"" << caption << "\" colour " << colour.ours);
      label.SetCaption(caption);
      reference.text = QString::fromStdString(caption);
      const auto [shown, expected] = Photograph(form, ours, theirs);
      EXPECT_EQ(shown, expected);
    }
  }
}

// The widget drawn into a picture of `ratio` device pixels to each of its own.
QImage Rendered(QWidget& widget, qreal ratio) {
  QImage picture(widget.size() * ratio, QImage::Format_ARGB32_Premultiplied);
  picture.setDevicePixelRatio(ratio);
  picture.fill(Qt::white);
  widget.render(&picture, {}, {}, QWidget::RenderFlags());
  return picture;
}

// Drawn at one scale, then at another (a window moved to another screen), then at the first again.
TEST_F(CachedDrawingTest, LabelAndBarFollowTheScaleTheyAreDrawnAt) {
  TForm& form = MakeForm(260, 60);
  TLabel label(form, {0, 0, 257, 25}, {"Arial Black", 16, clRed});
  DrawnText text(form.Client(), label);
  label.SetCaption("Гроза.ogg\tfi");
  text.text = QString::fromStdString(label.Caption());
  TProgressBar bar(form, {0, 0, 7, 60});
  bar.SetMax(100);
  bar.SetPosition(60);
  QProgressBar reference;
  reference.setOrientation(Qt::Vertical);
  reference.setTextVisible(false);
  reference.resize(7, 60);
  reference.setRange(0, 100);
  reference.setValue(60);
  for (const qreal ratio : {1.0, 2.0, 3.0, 1.5, 1.0}) {
    SCOPED_TRACE(ratio);
    EXPECT_EQ(Rendered(*label.Widget(), ratio), Rendered(text, ratio));
    EXPECT_EQ(Rendered(*bar.Widget(), ratio), Rendered(reference, ratio));
  }
}

// On the screen, where a caption met before redraws only the columns either caption inks, the
// label shows what drawText would, through the marquee's kinds of step. (At 1:1 only: the
// offscreen screen photographs a scaled window at its own pixels.)
TEST_F(CachedDrawingTest, LabelOnScreenRedrawsWhereEitherCaptionInks) {
  TForm& form = MakeForm(260, 60);
  TLabel label(form, {0, 0, 257, 25}, {"Arial Black", 16, clRed});
  DrawnText reference(form.Client(), label);
  ASSERT_TRUE(ShowDrawn(form));
  PaintWatch painted(label.Widget());
  // The reference redraws on every step, the label only where either caption inks, if anywhere.
  PaintWatch drawn(&reference);
  // A new caption always redraws something: the first is not the empty one it starts with.
  const std::vector<std::string> kCaptions = {"       Wj", "      Wj", "Wj",  "j",  "",
                                              " ",         "a\tWj",    "W&j", "Wj", "      Wj"};
  for (const int pass : {1, 2}) {
    for (const std::string& caption : kCaptions) {
      SCOPED_TRACE(testing::Message() << "pass " << pass << " caption \"" << caption << "\"");
      drawn.Take();
      label.SetCaption(caption);
      reference.text = QString::fromStdString(caption);
      reference.update();
      ASSERT_TRUE(QTest::qWaitFor([&] { return !drawn.Painted().isEmpty(); }, 5000));
      QCoreApplication::processEvents();
      const QImage screen = form.Window()->screen()->grabWindow(form.Window()->winId()).toImage();
      const qreal ratio = form.Window()->devicePixelRatioF();
      const QSize size = QSize(257, 25) * ratio;
      EXPECT_EQ(screen.copy(QRect(QPoint(0, 0), size)),
                screen.copy(QRect(QPoint(0, 30) * ratio, size)));
    }
  }
  // Between two captions of two letters near the left, the right of the box stays as it is.
  label.SetCaption("j");
  QCoreApplication::processEvents();
  painted.Take();
  label.SetCaption("Wj");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !painted.Painted().isEmpty(); }, 5000));
  EXPECT_LT(painted.Take().boundingRect().right(), 100);
}

// A picture whose every pixel differs from its neighbours, so that the bar's antialiased corners
// blend onto something that shows how they were blended.
bool SaveNoise(const QString& path, QSize size) {
  QImage picture(size, QImage::Format_RGB32);
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x)
      picture.setPixel(x, y,
                       qRgb((x * 97 + y * 31) % 256, (x * 13 + y * 151) % 256, (y * 7) % 256));
  return picture.save(path);
}

// The bar over a picture, through each change it can take, shows what Qt's own bar shows over
// the same picture, whatever it showed before.
TEST_F(CachedDrawingTest, ProgressBarShowsWhatTheStyleDrawsForEachChange) {
  QTemporaryDir dir;
  const QString noise = dir.filePath("noise.bmp");
  ASSERT_TRUE(SaveNoise(noise, {20, 60}));
  TForm& form = MakeForm(60, 60);
  TImage beneath(form, {0, 0, 20, 60}, noise.toStdString(), false, true);
  TImage beneathTheirs(form, {30, 0, 20, 60}, noise.toStdString(), false, true);
  TProgressBar bar(form, {0, 0, 7, 60});
  QProgressBar reference(form.Client());
  reference.setOrientation(Qt::Vertical);
  reference.setTextVisible(false);
  reference.setGeometry(30, 0, 7, 60);
  reference.show();

  struct Step {
    const char* what;
    std::function<void()> change;
  };
  const Step kSteps[] = {
      {"empty", [] {}},
      {"a range", [&] { bar.SetMax(245000); }},
      {"part way", [&] { bar.SetPosition(81666); }},
      {"further", [&] { bar.SetPosition(200000); }},
      {"back to where it was", [&] { bar.SetPosition(81666); }},
      {"a shorter range", [&] { bar.SetMax(100000); }},
      {"full", [&] { bar.SetPosition(100000); }},
      {"the picture beneath hidden",
       [&] {
         beneath.Hide();
         beneathTheirs.Hide();
       }},
      {"shown again",
       [&] {
         beneath.Show();
         beneathTheirs.Show();
       }},
      {"no range", [&] { bar.SetMax(0); }},
      {"another palette",
       [&] {
         QPalette palette = bar.Widget()->palette();
         palette.setColor(QPalette::Highlight, Qt::darkGreen);
         bar.Widget()->setPalette(palette);
         reference.setPalette(palette);
       }},
      {"a value in it",
       [&] {
         bar.SetMax(10);
         bar.SetPosition(5);
       }},
  };
  for (const Step& step : kSteps) {
    SCOPED_TRACE(step.what);
    step.change();
    const auto* ours = static_cast<const QProgressBar*>(bar.Widget());
    reference.setRange(ours->minimum(), ours->maximum());
    reference.setValue(ours->value());
    const auto [shown, expected] = Photograph(form, {0, 0, 7, 60}, {30, 0, 7, 60});
    EXPECT_EQ(shown, expected);
  }
}

}  // namespace
