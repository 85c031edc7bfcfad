#include "playback/ModuleState.h"

ModuleState Unit1;
