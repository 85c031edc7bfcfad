#pragma once

#include <QStringList>
#include <string>

namespace forms::detail {

// "Audio|*.wav;*.au|MIDI|*.mid" as Qt's name filters, in order: "Audio (*.wav *.au)", ...
// Empty and repeated patterns are dropped.
QStringList QtNameFilters(const std::string& filter);

// The 0-based entry of filters that a file dialog reports as selected, which may be the
// description alone when the dialog hides the patterns; -1 when none matches.
qsizetype QtNameFilterIndex(const QStringList& filters, const QString& selected);

}  // namespace forms::detail
