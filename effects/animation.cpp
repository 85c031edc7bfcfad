#include <iterator>
#include <memory>

#include "forms/Image.h"
#include "playback/ModuleState.h"
#include "ui/Form1.h"

namespace {

enum class Change { Keep, Show, Hide };
using Overlay = std::unique_ptr<TImage> TForm1::*;

constexpr Overlay kOverlays[] = {&TForm1::Fire, &TForm1::Roga, &TForm1::l_wav, &TForm1::r_wav,
                                 &TForm1::Cher};

constexpr Change K = Change::Keep;
constexpr Change S = Change::Show;
constexpr Change H = Change::Hide;

// One row per tick of the cycle, one column per overlay in the order above. The first tick
// changes nothing, so the start-up set stands for two ticks.
constexpr Change kPhases[][std::size(kOverlays)] = {
    {K, K, K, K, K}, {S, H, S, S, H}, {H, K, H, K, S}, {S, S, S, H, K}, {H, K, H, K, K},
};
constexpr std::int32_t kPhaseCount = std::size(kPhases);

}  // namespace

void TForm1::Wav1Timer(TObject*) {
  ++Unit1.AnimPhase;
  if (Unit1.AnimPhase < 1 || Unit1.AnimPhase > kPhaseCount) return;
  const auto& phase = kPhases[Unit1.AnimPhase - 1];
  for (std::size_t i = 0; i < std::size(kOverlays); ++i) {
    TImage& overlay = *(this->*kOverlays[i]);
    if (phase[i] == Change::Show) overlay.Show();
    if (phase[i] == Change::Hide) overlay.Hide();
  }
  if (Unit1.AnimPhase == kPhaseCount) Unit1.AnimPhase = 0;
}
