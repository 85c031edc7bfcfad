#pragma once

#include <cstdint>

// The byte layout a BMP file shares with every image inside an ICO: little-endian fields and
// bottom-up rows padded to whole 32-bit words. Free of Qt, so that the tests reading the files
// hold them to the very layout the painter writes. `Bytes` is a byte container with push_back,
// size and operator[], such as QByteArray or std::string.
namespace dib {

constexpr int RowBytes(int width, int bitsPerPixel) {
  return (width * bitsPerPixel + 31) / 32 * 4;
}

template <class Bytes>
void PutU16(Bytes& out, std::uint16_t v) {
  out.push_back(char(v & 0xff));
  out.push_back(char(v >> 8));
}

template <class Bytes>
void PutU32(Bytes& out, std::uint32_t v) {
  PutU16(out, std::uint16_t(v & 0xffff));
  PutU16(out, std::uint16_t(v >> 16));
}

template <class Bytes>
std::uint16_t U16At(const Bytes& in, int at) {
  return std::uint16_t(std::uint8_t(in[at]) | std::uint8_t(in[at + 1]) << 8);
}

template <class Bytes>
std::uint32_t U32At(const Bytes& in, int at) {
  return U16At(in, at) | std::uint32_t(U16At(in, at + 2)) << 16;
}

// The rows bottom-up: `row(y)` appends the pixels of row y, which are then padded out.
template <class Bytes, class Row>
void AppendRows(Bytes& out, int width, int height, int bitsPerPixel, Row row) {
  for (int y = height - 1; y >= 0; --y) {
    const auto start = out.size();
    row(y);
    while (int(out.size() - start) < RowBytes(width, bitsPerPixel)) out.push_back('\0');
  }
}

constexpr int kInfoHeaderBytes = 40;  // BITMAPINFOHEADER

struct InfoHeader {
  int width = 0;
  int height = 0;  // positive: the rows run bottom-up
  int bitsPerPixel = 0;
  std::uint32_t imageBytes = 0;
  std::uint32_t pixelsPerMetre = 0;
  std::uint32_t colours = 0;  // entries in the palette that follows
};

template <class Bytes>
void AppendInfoHeader(Bytes& out, const InfoHeader& h) {
  PutU32(out, kInfoHeaderBytes);
  PutU32(out, std::uint32_t(h.width));
  PutU32(out, std::uint32_t(h.height));
  PutU16(out, 1);  // planes
  PutU16(out, std::uint16_t(h.bitsPerPixel));
  PutU32(out, 0);  // BI_RGB
  PutU32(out, h.imageBytes);
  PutU32(out, h.pixelsPerMetre);
  PutU32(out, h.pixelsPerMetre);
  PutU32(out, h.colours);
  PutU32(out, 0);  // every palette entry matters
}

}  // namespace dib
