#include "forms/DesktopDialogs.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>

namespace {

// "Audio|*.wav;*.au|MIDI|*.mid" as Qt's name filters, in order.
QStringList NameFilters(const std::string& filter) {
  const QStringList parts = QString::fromStdString(filter).split('|');
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns = parts[i + 1].split(';', Qt::SkipEmptyParts);
    patterns.removeDuplicates();
    filters << parts[i] + " (" + patterns.join(' ') + ")";
  }
  return filters;
}

class QtDialogs : public DesktopDialogs {
 public:
  std::optional<OpenDialogChoice> ChooseFile(const OpenDialogRequest& request) override {
    QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(request.Title));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // A typed name of a missing file is accepted; the media device reports it.
    dialog.setFileMode(QFileDialog::AnyFile);
    const QStringList filters = NameFilters(request.Filter);
    dialog.setNameFilters(filters);
    if (request.FilterIndex >= 1 && request.FilterIndex <= filters.size())
      dialog.selectNameFilter(filters[request.FilterIndex - 1]);
    if (!request.FileName.empty()) dialog.selectFile(QFile::decodeName(request.FileName.c_str()));
    dialog.setSidebarUrls({});
    if (auto* places = dialog.findChild<QWidget*>("sidebar")) places->hide();
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const qsizetype chosenFilter = filters.indexOf(dialog.selectedNameFilter());
    return OpenDialogChoice{
        QFile::encodeName(dialog.selectedFiles().first()).toStdString(),
        chosenFilter >= 0 ? static_cast<int>(chosenFilter) + 1 : request.FilterIndex};
  }

  void ShowMessage(const std::string& caption, const std::string& text, MessageIcon) override {
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(caption),
                    QString::fromStdString(text), QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
  }
};

}  // namespace

std::unique_ptr<DesktopDialogs> MakeQtDialogs() {
  return std::make_unique<QtDialogs>();
}
