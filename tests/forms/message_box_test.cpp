#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <algorithm>
#include <string>

#include "forms/BoxText.h"
#include "tests/forms/FormsFixture.h"
#include "tests/forms/WhenOpen.h"

namespace {

using MessageBoxTest = FormsFixture;

// Records every open of one file: the kernel queues the event whoever opens it, so no timing is
// involved in telling whether the box read it.
class OpenWatch {
 public:
  explicit OpenWatch(const std::string& path) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    watching_ = fd_ >= 0 && inotify_add_watch(fd_, path.c_str(), IN_OPEN) >= 0;
  }
  ~OpenWatch() {
    if (fd_ >= 0) close(fd_);
  }
  OpenWatch(const OpenWatch&) = delete;
  OpenWatch& operator=(const OpenWatch&) = delete;

  bool Watching() const { return watching_; }
  bool Opened() const {
    alignas(inotify_event) char events[4096];
    return read(fd_, events, sizeof events) > 0;
  }

 private:
  int fd_;
  bool watching_ = false;
};

struct ShownBox {
  QString caption;
  QString text;
  Qt::TextFormat format = Qt::AutoText;
  Qt::TextFormat labelFormat = Qt::AutoText;
  QString labelText;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  bool onlyOk = false;
  QString detail;
  QSize size;
  QRect screen;
};

// Shows the desktop's box, drawn whole, and what the user would find in it before pressing OK.
ShownBox Show(const std::string& caption, const std::string& text) {
  ShownBox shown;
  WhenOpen<QMessageBox> user([&](QMessageBox& box) {
    shown.caption = box.windowTitle();
    shown.text = box.text();
    shown.format = box.textFormat();
    shown.icon = box.icon();
    const auto buttons = box.buttons();
    shown.onlyOk = box.button(QMessageBox::Ok) != nullptr &&
                   std::count_if(buttons.begin(), buttons.end(), [&](QAbstractButton* b) {
                     return box.buttonRole(b) != QMessageBox::ActionRole;
                   }) == 1;
    if (auto* label = box.findChild<QLabel*>("qt_msgbox_label")) {
      shown.labelFormat = label->textFormat();
      shown.labelText = label->text();
    }
    box.grab();  // lays the text out and paints it, as the screen would
    shown.detail = box.detailedText();
    shown.size = box.frameGeometry().size();
    shown.screen = box.screen()->availableGeometry();
    box.button(QMessageBox::Ok)->click();
  });
  MakeQtDialogs()->ShowMessage(caption, text);
  EXPECT_TRUE(user.Found());
  return shown;
}

TEST_F(MessageBoxTest, QtErrorBoxHasCaptionTextErrorIconAndOneOkButton) {
  const ShownBox box = Show("ТВЛ", "No MCI device open.");
  EXPECT_EQ(box.caption, "ТВЛ");
  EXPECT_EQ(box.text, "No MCI device open.");
  EXPECT_EQ(box.icon, QMessageBox::Critical);
  EXPECT_TRUE(box.onlyOk);
}

// File names reach the box inside messages; whatever they hold is shown as it is, never as markup.
TEST_F(MessageBoxTest, QtErrorBoxShowsMarkupInANameAsPlainTextAndReadsNoFileItNames) {
  QTemporaryDir dir;
  const std::string picture = QFile::encodeName(dir.filePath("picture.png")).toStdString();
  {
    QFile file(dir.filePath("picture.png"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not really a picture\n");
  }
  const std::string folder = QFile::encodeName(dir.path()).toStdString();
  const std::string texts[] = {
      "Could not open file \"" + folder + "/<b>x</b>.mp3\" for reading.",
      "<img src=" + picture + ">",
      "Could not open file \"" + folder + "/<img src=" + picture + ">\" for reading.",
      "<p>rock &amp; roll</p>.wav",
  };
  for (const std::string& text : texts) {
    OpenWatch watch(picture);
    ASSERT_TRUE(watch.Watching());
    const ShownBox box = Show("ТВЛ", text);
    EXPECT_EQ(box.format, Qt::PlainText) << text;
    EXPECT_EQ(box.labelFormat, Qt::PlainText) << text;
    // Long words carry places to wrap at, which show as nothing.
    EXPECT_EQ(QString(box.labelText).remove(QChar(0x200B)).toStdString(), text);
    EXPECT_FALSE(watch.Opened()) << text;
  }
}

TEST(BoxTextTest, ALongTextLosesItsMiddleToAnEllipsisBetweenCharacters) {
  const std::pair<std::string, std::string> kCases[] = {
      {"short", "short"},
      {"exactly10!", "exactly10!"},
      {"abcdefghijk", "abcde…hijk"},
      {"ТОРВЕЛЬ плеер", "ТОРВЕ…леер"},
      {"\"/m/aaaaaaaaaaaaaaaaaaa.wav\" is a directory.", "\"/m/a…ory."},
  };
  for (const auto& [text, shown] : kCases) EXPECT_EQ(ShortenedInTheMiddle(text, 10), shown);
  EXPECT_EQ(ShortenedInTheMiddle("abc", 1), "…");
}

TEST(BoxTextTest, ALongWordCanBreakWhereverTheBoxNeeds) {
  const std::string zwsp = "\xE2\x80\x8B";
  const std::pair<std::string, std::string> kCases[] = {
      {"a few short words", "a few short words"},
      {"abcdefgh ijk", "abcde" + zwsp + "fgh ijk"},
      {"ЖЖЖЖЖЖ", "ЖЖЖЖЖ" + zwsp + "Ж"},
      {"abcdefghijkl", "abcde" + zwsp + "fghij" + zwsp + "kl"},
  };
  for (const auto& [text, shown] : kCases) EXPECT_EQ(BreakableLongWords(text, 5), shown);
}

// The name of a file nested deep is as long as the system allows; its box stays on the screen with
// its OK button, and the whole text is behind the details button.
TEST_F(MessageBoxTest, QtErrorBoxWithALongNameFitsTheScreenAndKeepsTheWholeText) {
  std::string path;
  while (path.size() < 4000) path += "/" + std::string(200, 'n') + " words ";
  const std::string text = "\"" + path + "\" is a directory.";
  const ShownBox box = Show("ТВЛ", text);
  EXPECT_TRUE(box.onlyOk);
  EXPECT_LT(box.text.size(), 1000);
  EXPECT_TRUE(box.text.startsWith("\"/n")) << box.text.toStdString();
  EXPECT_TRUE(box.text.endsWith("words \" is a directory.")) << box.text.toStdString();
  EXPECT_TRUE(box.text.contains(QString::fromUtf8("…")));
  EXPECT_EQ(box.detail.toStdString(), text);
  EXPECT_LE(box.size.height(), box.screen.height());
  EXPECT_LE(box.size.width(), box.screen.width());
  EXPECT_TRUE(Show("ТВЛ", "No MCI device open.").detail.isEmpty());
}

}  // namespace
