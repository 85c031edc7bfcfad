#pragma once

#include <string>

#include "forms/Component.h"

// The desktop's modal file-open dialog: no places bar, read-only box hidden, resizable, a typed
// name of a missing file accepted. Remembers the last file and filter entry.
class TOpenDialog : public TComponent {
 public:
  explicit TOpenDialog(TForm& owner) : TComponent(owner) {}

  std::string Title;
  std::string Filter;
  int FilterIndex = 1;
  std::string FileName;

  // True when the user chose a file; FileName then holds its full path.
  bool Execute();
};
