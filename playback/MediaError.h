#pragma once

#include "forms/Exception.h"

// The media device's failure: "No MCI device open", or the media layer's own text of a failed open.
class EMCIDeviceError : public Exception {
 public:
  using Exception::Exception;
};

inline constexpr const char* kNoDeviceOpen = "No MCI device open";
inline constexpr const char* kUnknownErrorCode = "Unknown error code";
