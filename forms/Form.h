#pragma once

#include <memory>
#include <string>

#include "forms/FormHost.h"
#include "forms/Object.h"

class QWidget;

enum class TCloseAction { caNone, caHide, caFree, caMinimize };
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
// Path: the bytes of a local file's name, as a file dialog gives them.
using TDropFileEvent = std::function<void(TObject* Sender, const std::string& Path)>;

struct TFormSettings {
  std::string Caption;
  int Left = 0;  // outer top-left corner on the screen
  int Top = 0;
  int ClientWidth = 0;  // held fixed; the frame is the desktop's
  int ClientHeight = 0;
  TColor Color = clSkyBlue;       // fill where nothing else is drawn
  bool TransparentColor = false;  // pixels of Color are see-through and click-through
  std::string IconResource;       // Qt resource path of the window icon; empty for none
};

namespace forms::detail {
class FormWidget;
}

// A fixed-size top-level window whose title bar shows the caption only. The desktop may move,
// minimise and close it, but neither resize nor maximise it.
class TForm : public TObject {
 public:
  TForm(FormHost& owner, const TFormSettings& settings);
  ~TForm() override;
  TForm(const TForm&) = delete;
  TForm& operator=(const TForm&) = delete;

  FormHost& Application() const { return owner_; }

  void Show();
  // Asks the form to close, as the desktop's close command does.
  void Close();
  bool Visible() const;
  // Restores the form when minimised, shows it above the desktop's other windows and asks for
  // the input focus.
  void BringToFront();

  TCloseEvent OnClose;
  // A local file dropped anywhere on the form (the first, when several are); the form takes
  // drops only while this is set.
  TDropFileEvent OnDropFile;

  // What screen readers are told of the state the window shows (UTF-8); asked whenever they read
  // it, and once the handler that showed or hid a control has returned, to announce a change.
  std::function<std::string()> Describe;
  // For the form library: a control was shown or hidden.
  void Redescribe();

  // The client area that child controls are placed in. For the form library and tests only.
  QWidget* Client() const;
  // The top-level window. For the form library and tests only.
  QWidget* Window() const;

 private:
  // Runs OnClose through the application; false when the action keeps the form open.
  bool HandleClose();
  // Runs OnDropFile through the application.
  bool HandleDrop(const std::string& uriList, bool dropped);

  std::string Description() const;

  FormHost& owner_;
  std::unique_ptr<forms::detail::FormWidget> widget_;
  std::string told_;  // the description screen readers last heard of
  bool redescribing_ = false;
};
