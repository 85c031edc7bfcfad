#pragma once

#include <memory>
#include <optional>
#include <string>

// The two modal dialogs the desktop shows for us. Tests replace them with scripted ones.

struct OpenDialogRequest {
  std::string Title;
  std::string Filter;    // "Description|*.a;*.b|Description|*.c"
  int FilterIndex = 1;   // 1-based entry of Filter offered first
  std::string FileName;  // offered again: its folder is opened and the file selected
};

struct OpenDialogChoice {
  std::string FileName;  // full path, in the file's own bytes wherever they can be found
  int FilterIndex = 1;   // the entry selected when the file was chosen
};

class DesktopDialogs {
 public:
  virtual ~DesktopDialogs() = default;
  // Modal; timers keep ticking meanwhile. Empty when the user cancels.
  virtual std::optional<OpenDialogChoice> ChooseFile(const OpenDialogRequest& request) = 0;
  // Modal error box with one OK button.
  virtual void ShowMessage(const std::string& caption, const std::string& text) = 0;
};

// The desktop's own dialogs, over Qt.
std::unique_ptr<DesktopDialogs> MakeQtDialogs();
