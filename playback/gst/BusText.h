#pragma once

#include <gst/gst.h>

#include <string>

// What an ERROR message says. Some errors say only that something failed: the warning posted
// just before names the cause, and is put in front of them.
std::string ErrorText(GstMessage* error, const std::string& warning);

// What a WARNING message says.
std::string WarningText(GstMessage* warning);
