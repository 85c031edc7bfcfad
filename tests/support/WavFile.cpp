#include "tests/support/WavFile.h"

#include <cstdint>

#include "tests/support/Bytes.h"

std::string WavBytes(int seconds) {
  constexpr std::uint32_t kRate = 8000;
  const std::uint32_t dataBytes = kRate * 2 * static_cast<std::uint32_t>(seconds);
  std::string out;
  auto text = [&](const char* four) { out.append(four, 4); };
  auto u32 = [&](std::uint32_t v) { out += LittleEndian(v, 4); };
  auto u16 = [&](std::uint16_t v) { out += LittleEndian(v, 2); };
  text("RIFF");
  u32(36 + dataBytes);
  text("WAVE");
  text("fmt ");
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(kRate);
  u32(kRate * 2);  // bytes per second
  u16(2);          // bytes per frame
  u16(16);         // bits per sample
  text("data");
  u32(dataBytes);
  for (std::uint32_t i = 0; i < dataBytes / 2; ++i) {
    u16((i / 9) % 2 == 0 ? 0x2000 : 0xE000);
  }
  return out;
}
