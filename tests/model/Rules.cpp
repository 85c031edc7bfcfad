#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "playback/Utf8.h"
#include "tests/model/Session.h"
#include "tests/model/SessionParts.h"

// What must hold after every step of a session, each rule in the words of the behaviour it
// comes from; where an edge case of the behaviour breaks a plain rule, the rule is narrowed and
// says why.

namespace {

// The overlays in the animation's order (Fire, Roga, l_wav, r_wav, Cher), shown or not, after the
// tick that left each phase: the start-up set for phases 0 and 1.
constexpr bool kOverlaysByPhase[5][5] = {
    {false, true, false, false, true}, {false, true, false, false, true},
    {true, false, true, true, false},  {false, false, false, true, true},
    {true, true, true, false, true},
};

constexpr TColor kColours[] = {clBlack, clMaroon, clGreen,  clOlive, clNavy,    clPurple, clTeal,
                               clRed,   clLime,   clYellow, clBlue,  clFuchsia, clWhite};

std::string NamePart(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Texts the marquee may show for a name: the name from any character on (the empty text too),
// or 1 to 31 blanks before the whole name.
bool MarqueeText(const std::string& caption, const std::string& name) {
  const std::u32string chars = DecodeUtf8(name);
  for (std::size_t k = 0; k <= chars.size(); ++k)
    if (caption == EncodeUtf8(std::u32string_view(chars).substr(k))) return true;
  const std::size_t blanks = caption.find_first_not_of(' ');
  const std::size_t count = blanks == std::string::npos ? caption.size() : blanks;
  return count >= 1 && count <= 31 && caption.substr(count) == name;
}

}  // namespace

std::string Session::Check(const Step& step, const Snapshot& b) {
  std::ostringstream out;
  auto expect = [&](bool holds, const char* rule) {
    if (!holds) out << rule << "\n";
  };
  const Snapshot a = Take();
  const ModuleState& u = a.unit;
  const bool sim = !media_.real;
  const auto& messages = program_->Dialogs().Messages;
  const std::vector<std::string> calls(program_->sim.Calls().begin() + b.calls,
                                       program_->sim.Calls().end());
  auto ran = [&](int timer) {
    return std::find(ticked_.begin(), ticked_.end(), timer) != ticked_.end();
  };
  const bool click = step.kind == StepKind::Click;
  auto clicked = [&](int n) { return click && step.arg == n; };
  const bool openPressed = step.kind == StepKind::OpenGood || step.kind == StepKind::OpenBad ||
                           step.kind == StepKind::OpenCancel;
  const bool openTried = openPressed && b.unit.PlayStarted == 0;
  const bool fileChosen = openTried && step.kind != StepKind::OpenCancel;
  const bool opened = fileChosen && step.kind == StepKind::OpenGood;

  // What the session learns from the step.
  const std::string formerName = name_;
  if (opened) {
    loaded_ = everOpened_ = true;
    name_ = NamePart(media_.good[step.arg].path);
  }
  if (clicked(2)) loaded_ = false;
  if (clicked(3) && b.unit.PlayStarted == 0 && a.unit.PlayStarted == 1) pausedSinceStart_ = false;
  if (clicked(6) && b.unit.PlayStarted == 1) pausedSinceStart_ = true;

  seen_.opens += opened;
  seen_.failedOpens += fileChosen && !opened;
  seen_.plays += b.unit.PlayStarted == 0 && u.PlayStarted == 1;
  seen_.pauses += clicked(6) && b.unit.PlayStarted == 1;
  seen_.ends += ran(1) && b.unit.PlayStarted == 1 && u.PlayStarted == 0;
  seen_.repeats += ran(1) && u.RepeatOn == 1 && u.MediaPosition == u.MediaLength && b.deviceOpen;
  seen_.notOpenBoxes += clicked(3) && b.eyes[1] && !b.deviceOpen;
  seen_.programs += ended_;

  if (ended_) {
    // Exit and the window's close leave no device open, and the exit ends the loop.
    expect(!a.deviceOpen, "the program ends with its device closed");
    if (sim) expect(!program_->sim.IsOpen(), "the media layer holds no file at the end");
    if (clicked(8)) expect(program_->App().Terminated(), "exit ends the event loop");
    expect(a.messages == b.messages, "leaving shows no message");
    return out.str();
  }

  // The eye indicator: exactly one picture, the one the state calls for.
  expect(std::count(std::begin(a.eyes), std::end(a.eyes), true) == 1,
         "exactly one eye picture is shown");
  const bool play0 = a.eyes[0], ins = a.eyes[1], play1 = a.eyes[2], play2 = a.eyes[3];
  expect(u.PlayStarted == 0 || u.PlayStarted == 1, "PlayStarted is 0 or 1");
  expect(u.PauseCount == 0 || u.PauseCount == 1, "PauseCount is 0 or 1 between events");
  expect(u.RepeatOn == 0 || u.RepeatOn == 1, "RepeatOn is 0 or 1");
  expect(u.RepeatCount == u.RepeatOn, "RepeatCount counts the presses of repeat modulo 2");
  if (u.PlayStarted == 0) {
    expect(!play1 && !play2, "no playing or paused eyes while nothing plays");
    // A failed open of another file keeps the blue eyes with no device open: loaded means a
    // medium opened and not closed since, not a device open.
    expect(ins == loaded_, "the blue eyes show exactly while a medium is loaded");
  } else {
    expect(a.deviceOpen, "a device is open whenever PlayStarted is 1");
    expect(!play0 && !ins, "no idle or loaded eyes while a medium plays or pauses");
    // The pictures follow PauseCount from the first pause press on; a playback started with
    // PauseCount 1 (stopped, closed or ended while paused) shows the green eyes until then.
    if (pausedSinceStart_)
      expect(play2 == (u.PauseCount == 1), "the yellow eyes follow PauseCount");
    else
      expect(play1, "playback starts with the green eyes");
  }
  expect(!a.deviceOpen || loaded_, "a device is open only with a medium loaded");
  expect(a.repl == (u.RepeatOn == 1), "repl is shown exactly while RepeatOn is 1");

  // The progress bar holds its position within its range, which the open sets.
  expect(a.bar >= 0 && a.bar <= a.barMax, "the bar's position lies within its range");
  expect(a.barMax == (everOpened_ ? u.MediaLength : 100), "the bar's range is the medium's");
  if (ran(1) && !openPressed)
    expect(a.bar == std::clamp(u.MediaPosition, 0, a.barMax),
           "the tick puts its reading on the bar");
  expect(u.SeekStep == u.MediaLength / 10, "the jump step is a tenth of the length");

  // The marquee runs exactly while a medium is loaded, by the pictures (the red eyes hidden).
  expect(a.timers[0] == !play0, "the marquee runs exactly while a medium is loaded");
  expect(a.timers[2], "the animation never stops");
  TForm1& f = *program_->form;
  expect(f.Timer1->Interval() == 240 && f.Timer2->Interval() == 1000 && f.Wav1->Interval() == 300,
         "the timers tick every 240, 1000 and 300 ms");
  expect(u.MarqueeLeadIn == 0 || u.MarqueeLeadIn == 1, "MarqueeLeadIn is 0 or 1");
  expect(u.MarqueeStart >= -1, "the marquee's start is never before the name");
  if (u.MarqueeLeadIn == 1)
    expect(u.MarqueeStart == -1 && u.MarqueeBlanks >= 0 && u.MarqueeBlanks <= 30,
           "a lead-in has its start at -1 and 1 to 31 blanks to come");
  // A pass ends with a lead-in of 31 blanks at its first tick (the dialog and the error box of
  // one open may each let a tick through).
  if (std::count(ticked_.begin(), ticked_.end(), 0) == 1 && b.unit.MarqueeLeadIn == 0 &&
      u.MarqueeLeadIn == 1)
    expect(u.MarqueeBlanks == 30, "a lead-in begins with 31 blanks");
  if (everOpened_) {
    expect(u.NameLength == static_cast<std::int32_t>(DecodeUtf8(name_).size()),
           "NameLength counts the characters of the name last opened");
    expect(static_cast<std::int32_t>(u.NameBuffer.size()) > u.NameLength &&
               u.NameBuffer[u.NameLength] == 0,
           "the name is held with its end mark");
  }
  // While the open dialog is shown the marquee goes on with the former name.
  if (ran(0) && a.caption != b.caption)
    expect(MarqueeText(a.caption, name_) || (openPressed && MarqueeText(a.caption, formerName)),
           "the marquee shows the name, slid or led in");

  // The colour cycle and the animation: their counters stay in range and decide what is seen.
  expect(u.ColorIndex >= 0 && u.ColorIndex <= 13, "ColorIndex is 0 to 13 between presses");
  if (u.ColorIndex >= 1)
    expect(a.colour == kColours[u.ColorIndex - 1], "the text has the colour of its press");
  else
    expect(a.colour == clRed || a.colour == clWhite, "the cycle's start keeps red or white");
  expect(u.AnimPhase >= 0 && u.AnimPhase <= 4, "AnimPhase is 0 to 4 between ticks");
  if (u.AnimPhase >= 0 && u.AnimPhase <= 4)
    expect(std::equal(std::begin(a.overlays), std::end(a.overlays), kOverlaysByPhase[u.AnimPhase]),
           "the overlays shown are those of the animation's phase");

  // Each variable changes only by the commands and ticks that write it.
  expect(u.PauseCount == b.unit.PauseCount || clicked(6), "only pause changes PauseCount");
  expect((u.RepeatOn == b.unit.RepeatOn && a.repl == b.repl) || clicked(9),
         "only repeat changes RepeatOn and repl");
  expect(
      (u.ColorIndex == b.unit.ColorIndex && a.colour == b.colour) || (clicked(10) && b.timers[0]),
      "only the colour button changes the colour, and only while the marquee runs");
  expect((u.AnimPhase == b.unit.AnimPhase &&
          std::equal(std::begin(a.overlays), std::end(a.overlays), b.overlays)) ||
             ran(2),
         "only the animation's tick changes the overlays");
  expect((u.MediaLength == b.unit.MediaLength && a.barMax == b.barMax &&
          u.NameLength == b.unit.NameLength) ||
             opened,
         "only an open changes the medium's facts");
  expect((u.MediaPath == b.unit.MediaPath && u.MediaName == b.unit.MediaName) || fileChosen,
         "only a file chosen changes the path and the name");
  expect(u.MediaPosition == b.unit.MediaPosition || ran(1),
         "only the progress tick reads the position");
  // An open may shorten the range below the position, which the bar then holds at its new top.
  expect(a.bar == b.bar || ran(1) || (opened && a.bar == std::min(b.bar, a.barMax)),
         "only the progress tick moves the bar");
  expect(a.caption == b.caption || ran(0) || clicked(2),
         "only the marquee and close set the label");
  if (clicked(2)) expect(a.caption == " " || ran(0), "close leaves one blank in the label");
  expect(u.MarqueeStart == b.unit.MarqueeStart || ran(0) || openTried,
         "only the marquee and the open button move the marquee's start");
  if (openTried) expect(!ran(0) ? u.MarqueeStart == -1 : true, "the open button restarts the pass");
  expect(a.timers[0] == b.timers[0] || (a.timers[0] ? opened : clicked(2)),
         "only an open starts the marquee and only close stops it");
  expect(a.timers[1] == b.timers[1] || (a.timers[1] ? clicked(3) : ran(1) && u.RepeatOn == 0),
         "only play starts the progress tick and only its own tick stops it");
  // With repeat off the tick stops itself once the bar stands at 0, except while the device plays:
  // a sink slow to start still reads 0 at the first tick, and the end must not pass unseen.
  if (sim && step.kind == StepKind::Tick && ran(1) && b.unit.RepeatOn == 0)
    expect(a.timers[1] == !(a.bar == 0 && a.mode != MediaMode::Playing),
           "with repeat off the tick stops itself at a bar of 0, unless the device plays");
  expect(u.PlayStarted == b.unit.PlayStarted ||
             (u.PlayStarted == 1 ? clicked(3) : clicked(2) || clicked(7) || ran(1)),
         "only play starts a playback; stop, close and the end end it");

  // Opens: a playable file is loaded stopped at its start; one that fails leaves no device.
  if (opened) {
    expect(a.deviceOpen && ins && a.timers[0], "a medium opened is loaded, its marquee running");
    if (sim) {
      expect(u.MediaLength == media_.good[step.arg].lengthMs, "the length is the file's");
      expect(program_->sim.Mode() == MediaMode::Stopped && program_->sim.Position() == 0,
             "an open leaves the medium stopped at its start");
    }
  }
  if (fileChosen && step.kind == StepKind::OpenBad)
    expect(!a.deviceOpen, "a failed open leaves no device open");

  // Errors reach the user only as the error box, and only where the commands meet one: a failed
  // open, and play from the blue eyes after a failed open has closed the device.
  std::vector<std::string> expected;
  if (fileChosen && step.kind == StepKind::OpenBad) {
    const std::string error = media_.bad[step.arg].error;
    expected.push_back(sim ? ErrorBoxText(error.empty() ? "Unknown error code" : error) : "");
  }
  if (clicked(3) && b.eyes[1] && !b.deviceOpen) expected.push_back("No MCI device open.");
  expect(a.messages - b.messages == expected.size(), "an error box shows exactly where one is due");
  for (std::size_t i = 0; i < expected.size() && b.messages + i < a.messages; ++i) {
    const auto& m = messages[b.messages + i];
    expect(m.Caption == kTitle, "the error box is captioned with the application's title");
    expect(expected[i].empty() ? !m.Text.empty() : m.Text == expected[i],
           "the error box tells the failure in the media layer's words");
  }

  // The end of the medium: a reading equal to the length, and only the medium's end gives it.
  if (ran(1) && !openPressed && b.deviceOpen) {
    expect(u.MediaPosition >= 0 && u.MediaPosition <= u.MediaLength,
           "the position read lies between the start and the length");
    if (u.MediaPosition == u.MediaLength && u.RepeatOn == 0)
      expect(u.PlayStarted == 0 && ins, "the end with repeat off returns to loaded");
    if (sim && u.MediaPosition == u.MediaLength && u.RepeatOn == 1 && u.MediaLength > 0)
      expect(program_->sim.Mode() == MediaMode::Playing && program_->sim.Position() == 0,
             "the end with repeat on plays again from the start");
  }

  // The tick acts on the device only at the end, and only the end's reading ends a playback.
  if (ran(1) && b.unit.PlayStarted == 1 && u.PlayStarted == 0 && !openPressed)
    expect(u.MediaPosition == u.MediaLength, "only the reading of the length ends a playback");
  if (sim && step.kind == StepKind::Tick && step.arg == 1 && !calls.empty())
    expect(u.MediaPosition == u.MediaLength, "the tick calls the device only at the end");

  // The transport commands leave the device as Parts 2.1 and 2.3 tell.
  if (sim && b.unit.PlayStarted == 1 && b.deviceOpen) {
    const MediaMode mode = program_->sim.Mode();
    const bool playable = u.MediaLength > 0;
    if (clicked(7))
      expect(mode == MediaMode::Stopped && program_->sim.Position() == 0 && ins,
             "stop leaves the medium stopped at its start, loaded");
    // Pause goes by the device's mode, whatever the counters say.
    if (clicked(6))
      expect(mode == (b.mode == MediaMode::Playing  ? MediaMode::Paused
                      : b.mode == MediaMode::Paused ? MediaMode::Playing
                                                    : b.mode),
             "pause pauses a playing device, resumes a paused one and leaves others");
    if (clicked(3) && b.unit.PauseCount != 1)
      expect(program_->sim.Position() == 0 && (mode == MediaMode::Playing) == playable,
             "play while playing starts again from the beginning");
  }
  if (sim && clicked(3) && b.unit.PlayStarted == 0 && b.eyes[1] && b.deviceOpen)
    expect(program_->sim.Mode() == MediaMode::Playing || u.MediaLength == 0,
           "play from the loaded state plays");
  // Play switches the progress tick on whenever a block of it acts, before Play can fail.
  if (clicked(3) && (b.eyes[1] || (b.unit.PlayStarted == 1 && b.unit.PauseCount != 1)))
    expect(a.timers[1], "play switches the progress tick on");
  // Back and forward play on from the target; from the end, Play rewinds first.
  if (sim && (clicked(4) || clicked(5)) && b.unit.PlayStarted == 1 && u.MediaLength > 0)
    expect(program_->sim.Mode() == MediaMode::Playing, "back and forward play on");

  // Back and forward seek a tenth from where the medium stands, within the medium.
  if (sim && (clicked(4) || clicked(5)) && b.unit.PlayStarted == 1) {
    const std::int64_t step64 = clicked(4) ? -std::int64_t{u.SeekStep} : u.SeekStep;
    const std::int64_t target = std::clamp<std::int64_t>(b.position + step64, 0, u.MediaLength);
    expect(!calls.empty() && calls[0] == "seek " + std::to_string(target),
           "back and forward seek a tenth from the position");
  }
  if (sim) {
    expect(program_->sim.IsOpen() == a.deviceOpen, "the device and the media layer agree");
    expect(program_->sim.Position() >= 0 && program_->sim.Position() <= u.MediaLength,
           "the medium stands within its length");
  }
  return out.str();
}
