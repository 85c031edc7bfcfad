#include "tests/support/MediaMutation.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

// SplitMix64: the same numbers from the same seed with any compiler and library.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform enough in [0, n); n > 0.
  std::size_t Below(std::size_t n) { return static_cast<std::size_t>(Next() % n); }
  bool Coin() { return Next() & 1; }

 private:
  std::uint64_t state_;
};

// A length field: where it is, how wide, and its byte order.
struct Field {
  std::size_t at;
  int width;  // 1, 2 or 4 bytes
  bool bigEndian;
};

bool FourCc(const std::string& b, std::size_t i) {
  bool letter = false;
  for (std::size_t k = i; k < i + 4; ++k) {
    const auto c = static_cast<unsigned char>(b[k]);
    if (!std::isalnum(c) && c != ' ') return false;
    letter = letter || std::isalpha(c);
  }
  return letter;
}

// The length fields the structure shows, in the first 64 KiB where the headers are.
std::vector<Field> LengthFields(const std::string& b) {
  std::vector<Field> fields;
  const std::size_t end = std::min<std::size_t>(b.size(), 64 * 1024);
  for (std::size_t i = 0; i + 8 <= end; ++i) {
    if (b.compare(i, 4, "OggS") == 0 && i + 28 <= b.size()) {
      fields.push_back({i + 26, 1, false});  // the segment count
      fields.push_back({i + 27, 1, false});  // the first lacing value
    } else if (b.compare(i, 3, "ID3") == 0 && i + 10 <= b.size()) {
      fields.push_back({i + 6, 4, true});
    } else if (b[i] == 0 && b[i + 1] == 0 && b[i + 2] == 1) {
      fields.push_back({i + 4, 2, true});  // a PES packet's length
    } else if (static_cast<unsigned char>(b[i]) == 0xFF &&
               (static_cast<unsigned char>(b[i + 1]) & 0xE0) == 0xE0) {
      fields.push_back({i + 2, 1, true});  // bitrate and rate: the frame's length
    } else if (FourCc(b, i)) {
      // RIFF and AVI are little-endian, AIFF and MIDI big-endian; either lie will do.
      fields.push_back({i + 4, 4, b.compare(0, 4, "RIFF") != 0});
      i += 3;
    }
  }
  // ASF objects: a 16-byte GUID, then a 64-bit little-endian size.
  if (b.size() >= 24) fields.push_back({16, 4, false});
  return fields;
}

std::uint64_t Read(const std::string& b, const Field& f) {
  std::uint64_t v = 0;
  for (int k = 0; k < f.width; ++k) {
    const auto byte = static_cast<unsigned char>(b[f.at + (f.bigEndian ? k : f.width - 1 - k)]);
    v = (v << 8) | byte;
  }
  return v;
}

void Write(std::string& b, const Field& f, std::uint64_t v) {
  for (int k = f.width - 1; k >= 0; --k) {
    b[f.at + (f.bigEndian ? k : f.width - 1 - k)] = static_cast<char>(v & 0xFF);
    v >>= 8;
  }
}

Mutant FlipBits(std::string b, Random& random) {
  const std::size_t flips = 1 + random.Below(32);
  // Half the time in the first 4 KiB, where the headers are.
  const std::size_t span = random.Coin() ? std::min<std::size_t>(b.size(), 4096) : b.size();
  for (std::size_t i = 0; i < flips; ++i)
    b[random.Below(span)] ^= static_cast<char>(1u << random.Below(8));
  return {std::move(b),
          std::to_string(flips) + " bits flipped in the first " + std::to_string(span) + " bytes"};
}

Mutant Truncate(std::string b, Random& random) {
  const std::size_t full = b.size();
  const std::size_t span = random.Coin() ? std::min<std::size_t>(full, 1024) : full;
  b.resize(random.Below(span));
  return {std::move(b),
          "truncated to " + std::to_string(b.size()) + " of " + std::to_string(full) + " bytes"};
}

Mutant LieAboutASize(std::string b, Random& random) {
  const std::vector<Field> fields = LengthFields(b);
  if (fields.empty()) return FlipBits(std::move(b), random);
  const int lies = 1 + static_cast<int>(random.Below(3));
  std::string what;
  for (int i = 0; i < lies; ++i) {
    const Field f = fields[random.Below(fields.size())];
    const std::uint64_t was = Read(b, f);
    const std::uint64_t mask = f.width == 4 ? 0xFFFFFFFFull : (1ull << (8 * f.width)) - 1;
    const std::uint64_t choices[] = {0,
                                     1,
                                     mask,
                                     mask >> 1,
                                     (mask >> 1) + 1,
                                     was + 1 + random.Below(16),
                                     was - 1 - random.Below(16),
                                     was * 2,
                                     b.size(),
                                     b.size() + 1,
                                     random.Next()};
    const std::uint64_t lie = choices[random.Below(std::size(choices))] & mask;
    Write(b, f, lie);
    what += (what.empty() ? "" : ", ") + std::string("length at ") + std::to_string(f.at) +
            " from " + std::to_string(was) + " to " + std::to_string(lie);
  }
  return {std::move(b), what};
}

Mutant SwapHeader(std::string b, const std::string& other, Random& random) {
  const std::size_t k = 12 + random.Below(500);
  switch (random.Below(3)) {
    case 0: {  // another type's header over this one's
      const std::size_t n = std::min({k, b.size(), other.size()});
      std::copy_n(other.begin(), n, b.begin());
      return {std::move(b), "the first " + std::to_string(n) + " bytes from another type"};
    }
    case 1: {  // the header twice
      const std::size_t n = std::min(k, b.size());
      return {b.substr(0, n) + b, "the first " + std::to_string(n) + " bytes twice"};
    }
    default: {  // two structures swapped
      const std::vector<Field> fields = LengthFields(b);
      if (fields.size() < 2) return FlipBits(std::move(b), random);
      Field x = fields[random.Below(fields.size())], y = fields[random.Below(fields.size())];
      if (x.at > y.at) std::swap(x, y);
      const std::size_t from = x.at >= 4 ? x.at - 4 : 0, to = y.at >= 4 ? y.at - 4 : 0;
      const std::size_t n = std::min({std::size_t{8} + random.Below(56), to - from, b.size() - to});
      std::swap_ranges(b.begin() + from, b.begin() + from + n, b.begin() + to);
      return {std::move(b), std::to_string(n) + " bytes at " + std::to_string(from) + " and " +
                                std::to_string(to) + " swapped"};
    }
  }
}

}  // namespace

Mutant Mutate(const std::string& valid, const std::string& other, Damage damage,
              std::uint64_t seed) {
  Random random(seed);
  if (valid.empty()) return {valid, "empty"};
  switch (damage) {
    case Damage::BitFlips:
      return FlipBits(valid, random);
    case Damage::Truncation:
      return Truncate(valid, random);
    case Damage::LyingSize:
      return LieAboutASize(valid, random);
    case Damage::SwappedHeader:
      return SwapHeader(valid, other, random);
  }
  return {valid, "unchanged"};
}
