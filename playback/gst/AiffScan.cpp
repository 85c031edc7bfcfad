#include "playback/gst/AiffScan.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "playback/gst/SampleTime.h"

namespace {

constexpr std::size_t kHeadBytes = 1 << 20;

std::uint32_t Be(std::string_view b, std::size_t at, int width) {
  std::uint32_t v = 0;
  for (int k = 0; k < width; ++k) v = (v << 8) | static_cast<unsigned char>(b[at + k]);
  return v;
}

// The 80-bit IEEE extended sample rate, as a whole number of hertz; 0 when it is none.
int Rate(std::string_view b, std::size_t at) {
  const int exponent = static_cast<int>(Be(b, at, 2) & 0x7FFF) - 16383;
  const std::uint64_t mantissa = (std::uint64_t{Be(b, at + 2, 4)} << 32) | Be(b, at + 6, 4);
  if (exponent < 0 || exponent > 23) return 0;  // below 1 Hz or above 16 MHz
  return static_cast<int>(mantissa >> (63 - exponent));
}

// Bytes of one frame of samples for each uncompressed kind AIFF-C names; 0 for compressed ones.
std::uint64_t FrameBytes(std::string_view compression, std::uint32_t channels, std::uint32_t bits) {
  if (compression == "NONE" || compression == "twos" || compression == "sowt" ||
      compression == "raw ")
    return channels * ((bits + 7) / 8);
  if (compression == "fl32" || compression == "FL32") return channels * 4;
  if (compression == "fl64" || compression == "FL64") return channels * 8;
  if (compression == "ulaw" || compression == "ULAW" || compression == "alaw" ||
      compression == "ALAW")
    return channels;
  return 0;
}

}  // namespace

std::optional<std::int64_t> AiffLength(std::string_view head, std::uint64_t fileSize) {
  if (head.size() < 12 || head.substr(0, 4) != "FORM") return std::nullopt;
  const bool aifc = head.substr(8, 4) == "AIFC";
  if (!aifc && head.substr(8, 4) != "AIFF") return std::nullopt;

  std::optional<std::uint64_t> frames;
  std::uint64_t frameBytes = 0;
  int rate = 0;
  for (std::uint64_t at = 12; at + 8 <= head.size();) {
    const std::string_view id = head.substr(at, 4);
    const std::uint64_t size = Be(head, at + 4, 4);
    const std::uint64_t body = at + 8;
    if (id == "COMM" && size >= 18 && body + 18 <= head.size()) {
      const std::uint32_t channels = Be(head, body, 2);
      const std::uint32_t bits = Be(head, body + 6, 2);
      std::string_view compression = "NONE";
      if (aifc) {
        if (size < 22 || body + 22 > head.size()) return std::nullopt;
        compression = head.substr(body + 18, 4);
      }
      frames = Be(head, body + 2, 4);
      frameBytes = FrameBytes(compression, channels, bits);
      rate = Rate(head, body + 8);
      if (frameBytes == 0 || rate <= 0) return std::nullopt;
    } else if (id == "SSND") {
      if (!frames) return std::nullopt;  // samples before their format: nothing to go by
      // A file cut inside the chunk's own header holds no samples.
      const std::uint64_t offset = body + 8 <= head.size() ? Be(head, body, 4) : 0;
      const std::uint64_t start = body + 8 + offset;
      const std::uint64_t declared = size >= 8 ? size - 8 : 0;
      const std::uint64_t held = fileSize > start ? fileSize - start : 0;
      const std::uint64_t played = std::min({*frames, declared / frameBytes, held / frameBytes});
      return SamplesToNanoseconds(static_cast<std::int64_t>(played), rate);
    }
    at = body + size + (size & 1);
  }
  return std::nullopt;
}

std::optional<std::int64_t> ScanAiffLength(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  std::string head;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    head.resize(std::min<std::uint64_t>(static_cast<std::uint64_t>(st.st_size), kHeadBytes));
    std::size_t got = 0;
    for (ssize_t n; got < head.size() && (n = read(fd, &head[got], head.size() - got)) > 0;)
      got += static_cast<std::size_t>(n);
    head.resize(got);
  }
  close(fd);
  if (head.empty()) return std::nullopt;
  return AiffLength(head, static_cast<std::uint64_t>(st.st_size));
}
