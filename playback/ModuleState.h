#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The window's run-time state, read and written directly by its handlers. One instance, Unit1,
// lives for the whole run; its texts are made before main() and released after it (MediaPath
// first, then MediaName: members are destroyed in reverse order).
struct ModuleState {
  std::int32_t PlayStarted = 0;
  std::int32_t PauseCount = 0;
  std::int32_t RepeatOn = 0;
  std::int32_t RepeatCount = 0;
  std::string MediaName;  // UTF-8 bytes as the desktop gives them
  std::string MediaPath;
  std::int32_t MediaLength = 0;
  std::int32_t SeekStep = 0;
  std::int32_t MediaPosition = 0;
  // Characters of the name, not bytes: the marquee slides by whole characters.
  std::int32_t NameLength = 0;
  // The name's characters followed by one zero; at least 100 long, longer for longer names.
  std::vector<char32_t> NameBuffer = std::vector<char32_t>(100, U'\0');
  std::int32_t MarqueeStart = -1;
  std::int32_t MarqueeLeadIn = 0;
  std::int32_t MarqueeBlanks = 0;
  std::int32_t MarqueePos = 0;
  std::int32_t ColorIndex = 0;
  std::int32_t AnimPhase = 0;
};

extern ModuleState Unit1;
