#include "forms/DesktopDialogs.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPixmapCache>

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
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(caption),
                    QString::fromStdString(text), QMessageBox::Ok, QApplication::activeWindow());
    // Messages carry file names; left to guess, the box would take a name's markup for its own
    // and load whatever file an <img> in it names.
    box.setTextFormat(Qt::PlainText);
    box.exec();
  }
};

}  // namespace

std::unique_ptr<DesktopDialogs> MakeQtDialogs() {
  return std::make_unique<QtDialogs>();
}
