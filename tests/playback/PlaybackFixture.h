#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/WindowFixture.h"

// The window over the simulated media, with the few moves the playback tests make and one
// line that tells the state the user and the device are in, so a failing step shows all of it.
class PlaybackFixture : public WindowFixture {
 protected:
  // Opens a file of the given length, with these tags, through the open command.
  void Open(const std::string& path, std::int32_t lengthMs, MediaTags tags = {}) {
    Media().AddFile(path, lengthMs, std::move(tags));
    Dialogs().Choose(path);
    Run(&TForm1::SpeedButton1Click);
  }

  // The eye pictures shown, joined by '+'; exactly one of them when all is well.
  std::string Eye() {
    const std::pair<const char*, TImage*> eyes[] = {{"play0", Form().play0.get()},
                                                    {"ins", Form().ins.get()},
                                                    {"play1", Form().play1.get()},
                                                    {"play2", Form().play2.get()}};
    std::string shown;
    for (const auto& [name, picture] : eyes) {
      if (!picture->Visible()) continue;
      if (!shown.empty()) shown += '+';
      shown += name;
    }
    return shown.empty() ? "none" : shown;
  }

  std::string Device() {
    if (!Media().IsOpen()) return "closed";
    const char* mode = "not-ready";
    switch (Media().Mode()) {
      case MediaMode::Stopped:
        mode = "stopped";
        break;
      case MediaMode::Playing:
        mode = "playing";
        break;
      case MediaMode::Paused:
        mode = "paused";
        break;
      case MediaMode::NotReady:
        break;
    }
    return std::string(mode) + "@" + std::to_string(Media().Position());
  }

  // "eye=ins started=0 pause=1 device=stopped@0 bar=2500 timer2=on"
  std::string State() {
    return "eye=" + Eye() + " started=" + std::to_string(Unit1.PlayStarted) +
           " pause=" + std::to_string(Unit1.PauseCount) + " device=" + Device() +
           " bar=" + std::to_string(Form().ProgressBar1->Position()) +
           " timer2=" + (Form().Timer2->Enabled() ? "on" : "off");
  }

  // Runs a handler and returns the device calls it made.
  template <class Handler>
  std::vector<std::string> CallsOf(Handler handler) {
    Media().ClearCalls();
    Run(handler);
    return Media().Calls();
  }
};
