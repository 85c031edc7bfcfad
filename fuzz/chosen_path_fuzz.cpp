// The way back from the name a Qt dialog shows to the file's own bytes, over any file name.
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "forms/ChosenPath.h"
#include "fuzz/FuzzCheck.h"
#include "tests/support/TempDir.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // One name of a real file: no '/', no zero, not "." or "..", within the kernel's limit.
  std::string name(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 255));
  std::replace(name.begin(), name.end(), '/', '_');
  std::replace(name.begin(), name.end(), '\0', '_');
  if (name.empty() || name == "." || name == "..") return 0;

  static const TempDir dir("torvel-chosen-path");
  const std::string bytes = dir.File(name);
  if (!std::ofstream(bytes)) return 0;
  // The dialog hands back the name as Qt decodes it; the only entry in its folder.
  const std::string chosen = forms::detail::ChosenPath(QFile::decodeName(bytes.c_str()));
  unlink(bytes.c_str());
  Require(chosen == bytes, "the file's own bytes come back from the name the dialog shows");
  return 0;
}
