#pragma once

#include <sys/types.h>

#include <string>

#include "bench/peers/Windows.h"

// Our window as bench_startup_idle reads it: the skin is on screen once the idle face's eyes are
// red.
bool WaitForSkin(XServer& x, Window w, Deadline deadline);

// As a user opens a file: the open button, the path typed into the dialog. True once the face
// shows it loaded.
bool Open(XServer& x, Window w, pid_t pid, const std::string& path, Deadline deadline);
// Open, then the play button. True once the face shows it playing.
bool OpenAndPlay(XServer& x, Window w, pid_t pid, const std::string& path, Deadline deadline);
