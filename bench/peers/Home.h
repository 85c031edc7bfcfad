#pragma once

#include <map>
#include <string>

#include "tests/support/TempDir.h"

// A home of a player's own, empty, removed when it goes: no configuration, cache or history
// carried from one start to the next.
class PristineHome {
 public:
  PristineHome();

  const std::string& Path() const { return dir_.Path(); }
  // A minimal desktop session on display: this home, its XDG folders, no D-Bus (which would
  // start a bus daemon that outlives the player), no Wayland.
  std::map<std::string, std::string> Environment(const std::string& display) const;

 private:
  TempDir dir_;
};
