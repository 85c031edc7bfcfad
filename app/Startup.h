#pragma once

#include <functional>

#include "ui/AppNames.h"

class TApplication;

// Start-up, event loop and shutdown around the forms that createForms makes. A failure during
// start-up is shown in the error box and ends the program without showing the window. Always 0.
int RunApplication(TApplication& application,
                   const std::function<void(TApplication&)>& createForms);
