#include "forms/ChosenPath.h"

#include <dirent.h>

#include <QFile>
#include <memory>
#include <optional>

namespace forms::detail {

namespace {

struct DirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};

// The one entry of folder whose name Qt decodes to `shown`.
std::optional<std::string> EntryShownAs(const std::string& folder, const QString& shown) {
  std::unique_ptr<DIR, DirCloser> dir(opendir(folder.c_str()));
  if (!dir) return std::nullopt;
  std::optional<std::string> found;
  while (const dirent* entry = readdir(dir.get())) {
    if (QFile::decodeName(entry->d_name) != shown) continue;
    if (found) return std::nullopt;  // which of them was meant cannot be told
    found = entry->d_name;
  }
  return found;
}

}  // namespace

std::string ChosenPath(const QString& path) {
  if (!path.contains(QChar::ReplacementCharacter)) return QFile::encodeName(path).toStdString();
  std::string bytes;
  const QStringList parts = path.split('/');
  for (qsizetype i = 0; i < parts.size(); ++i) {
    const QString& part = parts[i];
    const std::string folder = i == 0 ? "." : bytes.empty() ? "/" : bytes;
    if (i > 0) bytes += '/';
    const std::string spelt = QFile::encodeName(part).toStdString();
    if (!part.contains(QChar::ReplacementCharacter)) {
      bytes += spelt;
      continue;
    }
    bytes += EntryShownAs(folder, part).value_or(spelt);
  }
  return bytes;
}

}  // namespace forms::detail
