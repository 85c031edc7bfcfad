#include "ui/ShownState.h"

#include "ui/Form1.h"

namespace {

struct Eyes {
  std::unique_ptr<TImage> TForm1::*picture;
  const char* says;
};

// Topmost first, as drawn: a shown picture covers every one below it.
const Eyes kEyes[] = {
    {&TForm1::play0, "idle"},
    {&TForm1::play2, "paused"},
    {&TForm1::play1, "playing"},
    {&TForm1::ins, "loaded"},
};

}  // namespace

std::string ShownState(const TForm1& form) {
  std::string state;
  for (const Eyes& eyes : kEyes) {
    if ((form.*eyes.picture)->Visible()) {
      state = eyes.says;
      break;
    }
  }
  if (form.repl->Visible()) state += state.empty() ? "repeat on" : ", repeat on";
  return state;
}
