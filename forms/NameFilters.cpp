/*
 * Turns a "|"-separated filter string into Qt's list and finds a dialog's selection in that list
 * again.
 */
#include "forms/NameFilters.h"

namespace forms::detail {

QStringList QtNameFilters(const std::string& filter) {
  const QStringList parts = QString::fromStdString(filter).split('|');
  QStringList filters;
  // Parts are taken in pairs, so a last description without patterns is dropped: "A|*.a|B" gives
  // one entry.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns = parts[i + 1].split(';', Qt::SkipEmptyParts);
    patterns.removeDuplicates();
    filters << parts[i] + " (" + patterns.join(' ') + ")";
  }
  return filters;
}

qsizetype QtNameFilterIndex(const QStringList& filters, const QString& selected) {
  for (qsizetype i = 0; i < filters.size(); ++i)
    if (filters[i] == selected || filters[i].startsWith(selected + " (")) return i;
  return -1;
}

}  // namespace forms::detail
