#pragma once

#include <cstdint>
#include <string>

// A damaged copy of a valid media file, derived from a seed alone: the same seed gives the same
// bytes on every run, so a variant that breaks something can be made again from its number.
struct Mutant {
  std::string bytes;
  std::string what;  // how it was damaged, for the report: "truncated to 812 of 16044 bytes"
};

enum class Damage { BitFlips, Truncation, LyingSize, SwappedHeader };
inline constexpr int kDamageKinds = 4;

// Damages `valid` in the given way; `other` is a valid file of another type, whose header a
// swapped-header variant takes. Lying sizes are written over the length fields the file's
// structure shows: chunk sizes after four-letter codes (RIFF, AIFF, MIDI, AVI), the ID3 tag size,
// Ogg page segments, MPEG start-code packet lengths and audio frame headers.
Mutant Mutate(const std::string& valid, const std::string& other, Damage damage,
              std::uint64_t seed);

// Variant `index` of a series: the four kinds of damage in turn, each from its own seed.
inline Mutant Variant(const std::string& valid, const std::string& other, std::uint64_t seed,
                      int index) {
  return Mutate(valid, other, static_cast<Damage>(index % kDamageKinds),
                seed * 0x100000001B3ull + static_cast<std::uint64_t>(index));
}
