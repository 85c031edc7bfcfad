#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "forms/DesktopDialogs.h"

// Stands in for the desktop's dialogs: answers the open dialog from a script and records every
// request and every message box.
class ScriptedDialogs : public DesktopDialogs {
 public:
  struct Message {
    std::string Caption;
    std::string Text;
  };

  // The next answers of the open dialog, in order; nullopt (or an empty script) cancels.
  std::deque<std::optional<OpenDialogChoice>> Choices;
  // Runs while a dialog is open, as the desktop's event loop would run ticks then.
  std::function<void()> WhileOpen;

  std::vector<OpenDialogRequest> Requests;
  std::vector<Message> Messages;

  std::optional<OpenDialogChoice> ChooseFile(const OpenDialogRequest& request) override {
    Requests.push_back(request);
    if (WhileOpen) WhileOpen();
    if (Choices.empty()) return std::nullopt;
    auto choice = Choices.front();
    Choices.pop_front();
    return choice;
  }

  void ShowMessage(const std::string& caption, const std::string& text) override {
    Messages.push_back({caption, text});
    if (WhileOpen) WhileOpen();
  }

  // Answers the next open dialog with a file.
  void Choose(const std::string& path, int filterIndex = 1) {
    Choices.push_back(OpenDialogChoice{path, filterIndex});
  }
  void Cancel() { Choices.push_back(std::nullopt); }
};
