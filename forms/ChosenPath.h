#pragma once

#include <QString>
#include <string>

namespace forms::detail {

// The bytes of the file a Qt dialog names. Qt decodes file names as UTF-8 and turns every byte
// that is not part of a valid sequence into U+FFFD, so such a name does not encode back to its
// own bytes; each such part of the path is found again among its folder's entries. A part that
// matches no entry, or several, stays as Qt spelt it: the path then names no file, and opening it
// says that the name cannot be read.
std::string ChosenPath(const QString& path);

}  // namespace forms::detail
