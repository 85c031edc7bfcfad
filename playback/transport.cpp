#include <cstdint>
#include <limits>

#include "playback/ModuleState.h"
#include "playback/StopToLoaded.h"
#include "ui/Form1.h"

namespace {

// Position plus a signed step, unbounded by the medium (the device decides what a target before
// the start or past the end means), held within 32 bits instead of overflowing.
std::int32_t SeekTarget(std::int32_t position, std::int64_t step) {
  const std::int64_t target = position + step;
  if (target > std::numeric_limits<std::int32_t>::max()) {
    return std::numeric_limits<std::int32_t>::max();
  }
  if (target < std::numeric_limits<std::int32_t>::min()) {
    return std::numeric_limits<std::int32_t>::min();
  }
  return static_cast<std::int32_t>(target);
}

}  // namespace

void TForm1::SpeedButton3Click(TObject*) {
  // Restart while playing. While paused neither block acts: the pause button resumes.
  if (Unit1.PlayStarted == 1 && Unit1.PauseCount != 1) {
    MediaPlayer1->Stop();
    MediaPlayer1->Rewind();
    MediaPlayer1->Play();
    Timer2->SetEnabled(true);
  }
  // Start from the loaded state, which only the blue eyes tell. The timer goes on first, so a
  // device lost by a failed open leaves it running when Play raises.
  if (ins->Visible()) {
    Timer2->SetEnabled(true);
    MediaPlayer1->Play();
    Unit1.PlayStarted = 1;
    ins->Hide();
    play1->Show();
  }
}

void TForm1::SpeedButton4Click(TObject*) {
  if (Unit1.PlayStarted != 1) return;
  MediaPlayer1->Seek(SeekTarget(MediaPlayer1->Position(), -std::int64_t{Unit1.SeekStep}));
  MediaPlayer1->Play();
}

void TForm1::SpeedButton5Click(TObject*) {
  if (Unit1.PlayStarted != 1) return;
  MediaPlayer1->Seek(SeekTarget(MediaPlayer1->Position(), Unit1.SeekStep));
  MediaPlayer1->Play();
}

void TForm1::SpeedButton6Click(TObject*) {
  if (Unit1.PlayStarted != 1) return;
  ++Unit1.PauseCount;
  // The device toggles by its own mode; the pictures follow the count, which may disagree.
  MediaPlayer1->Pause();
  if (Unit1.PauseCount == 1) {
    play2->Show();
    play1->Hide();
  }
  if (Unit1.PauseCount == 2) {
    play2->Hide();
    Unit1.PauseCount = 0;
    play1->Show();
  }
}

void TForm1::SpeedButton7Click(TObject*) {
  if (Unit1.PlayStarted != 1) return;
  // The next tick shows the rewound position and, with repeat off, switches itself off.
  StopToLoaded(*this);
}

void TForm1::SpeedButton9Click(TObject*) {
  ++Unit1.RepeatCount;
  if (Unit1.RepeatCount == 1) {
    Unit1.RepeatOn = 1;
    repl->Show();
  }
  if (Unit1.RepeatCount == 2) {
    Unit1.RepeatOn = 0;
    repl->Hide();
    Unit1.RepeatCount = 0;
  }
}
