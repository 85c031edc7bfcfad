#include <iterator>

#include "forms/Object.h"
#include "playback/ModuleState.h"
#include "ui/Form1.h"

namespace {

// The marquee's colours in press order: the standard colours without gray, silver and aqua.
constexpr TColor kMarqueeColours[] = {
    clBlack, clMaroon, clGreen,  clOlive, clNavy,    clPurple, clTeal,
    clRed,   clLime,   clYellow, clBlue,  clFuchsia, clWhite,
};

// The press after the last colour changes nothing and begins the cycle again.
constexpr std::int32_t kRestartPress = std::size(kMarqueeColours) + 1;

}  // namespace

void TForm1::SpeedButton10Click(TObject*) {
  if (!Timer1->Enabled()) return;
  if (++Unit1.ColorIndex == kRestartPress) {
    Unit1.ColorIndex = 0;
    return;
  }
  Label1->SetFontColor(kMarqueeColours[Unit1.ColorIndex - 1]);
}
