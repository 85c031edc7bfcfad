#pragma once

#include "forms/Exception.h"
#include "playback/DeviceWords.h"

// The media device's failure: "No MCI device open", or the media layer's own text of a failed open.
class EMCIDeviceError : public Exception {
 public:
  using Exception::Exception;
};
