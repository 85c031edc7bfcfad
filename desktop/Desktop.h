#pragma once

#include <memory>
#include <string>

#include "desktop/Requests.h"

class Mpris;
class TApplication;
class TForm1;

// The player's place on the desktop beyond its window: the media controls over the session bus
// (where there is one) and the files the desktop hands it.
class Desktop {
 public:
  Desktop(TApplication& app, TForm1& form);
  ~Desktop();
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;

  // Opens path as the open command does, once the event loop runs and no handler is under way.
  void Open(const std::string& path);

 private:
  TApplication& app_;
  TForm1& form_;
  Requests requests_;
  std::unique_ptr<Mpris> mpris_;
};
