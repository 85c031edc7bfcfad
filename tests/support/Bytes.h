#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

// Numbers and chunks spelt as a file's bytes, for the media the tests and the fuzz seeds build.

// value in width bytes, the most significant first (AIFF, MIDI, ID3, QuickTime).
std::string BigEndian(std::uint64_t value, int width);
// value in width bytes, the least significant first (RIFF).
std::string LittleEndian(std::uint64_t value, int width);
// Writes value over the width bytes at `at`, the most significant first.
void PutBigEndian(std::string& bytes, std::size_t at, std::uint64_t value, int width);
// These bytes, each given by its number.
std::string ByteList(std::initializer_list<int> bytes);

// A chunk of an IFF file (AIFF): its id, its body's size big-endian, the body, padded to an even
// size.
std::string IffChunk(const std::string& id, const std::string& body);
// The same in a RIFF file (WAV, RMID), whose sizes are little-endian.
std::string RiffChunk(const std::string& id, const std::string& body);
