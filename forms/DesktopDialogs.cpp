#include "forms/DesktopDialogs.h"

#include <algorithm>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPixmapCache>
#include <QScreen>

#include "forms/BoxText.h"
#include "forms/ChosenPath.h"
#include "forms/NameFilters.h"

namespace {

// Lets go of the style's pictures of the dialog's frames and boxes when it goes (the window draws
// its own). Trimming the heap as well gained nothing: the media layer's start fills the freed room.
struct DialogMemory {
  ~DialogMemory() { QPixmapCache::clear(); }
};

class QtDialogs : public DesktopDialogs {
 public:
  std::optional<OpenDialogChoice> ChooseFile(const OpenDialogRequest& request) override {
    const DialogMemory giveBack;
    QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(request.Title));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // A typed name of a missing file is accepted; the media device reports it.
    dialog.setFileMode(QFileDialog::AnyFile);
    const QStringList filters = forms::detail::QtNameFilters(request.Filter);
    dialog.setNameFilters(filters);
    if (request.FilterIndex >= 1 && request.FilterIndex <= filters.size())
      dialog.selectNameFilter(filters[request.FilterIndex - 1]);
    if (!request.FileName.empty()) dialog.selectFile(QFile::decodeName(request.FileName.c_str()));
    dialog.setSidebarUrls({});
    if (auto* places = dialog.findChild<QWidget*>("sidebar")) places->hide();
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const qsizetype chosenFilter =
        forms::detail::QtNameFilterIndex(filters, dialog.selectedNameFilter());
    return OpenDialogChoice{
        forms::detail::ChosenPath(dialog.selectedFiles().first()),
        chosenFilter >= 0 ? static_cast<int>(chosenFilter) + 1 : request.FilterIndex};
  }

  void ShowMessage(const std::string& caption, const std::string& text) override {
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(caption), QString(),
                    QMessageBox::Ok, QApplication::activeWindow());
    // Messages carry file names; left to guess, the box would take a name's markup for its own
    // and load whatever file an <img> in it names.
    box.setTextFormat(Qt::PlainText);
    // A name thousands of bytes long would make the box taller than the screen, its button out
    // of reach: the whole text waits behind the details button instead, which scrolls.
    const std::string shown = ShortenedInTheMiddle(text, CharactersThatFit(box));
    box.setText(QString::fromStdString(BreakableLongWords(shown, kLongestWord)));
    if (shown != text) box.setDetailedText(QString::fromStdString(text));
    box.exec();
  }

 private:
  // A word longer than this may break anywhere: shorter than a line of the narrowest box.
  static constexpr std::size_t kLongestWord = 30;

  // As many characters as a third of the screen's height holds, in lines of the width Qt's box
  // wraps its text at, counted wide.
  static std::size_t CharactersThatFit(const QWidget& box) {
    const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 640, 480);
    const QFontMetrics metrics(box.font());
    const int lineWidth = std::min(area.width() / 2, 500);
    const int lines = std::clamp(area.height() / 3 / std::max(1, metrics.lineSpacing()), 1, 12);
    const int wide = std::max(1, metrics.horizontalAdvance(QLatin1Char('W')));
    return static_cast<std::size_t>(lines) *
           static_cast<std::size_t>(std::max(1, lineWidth / wide));
  }
};

}  // namespace

std::unique_ptr<DesktopDialogs> MakeQtDialogs() {
  return std::make_unique<QtDialogs>();
}
