#include <gtest/gtest.h>

#include "tests/assets/AssetFiles.h"
#include "tools/DibBytes.h"

namespace {

struct Stored {
  const char* name;
  int width, height;
};

// clang-format off
const Stored kPictures[] = {
    {"bez.bmp",   420, 130},
    {"ins.bmp",   59,  46},
    {"play0.bmp", 59,  46},
    {"play1.bmp", 59,  46},
    {"play2.bmp", 59,  46},
    {"l_wav.bmp", 88,  106},
    {"r_wav.bmp", 78,  109},
    {"Cher.bmp",  71,  89},
    {"repl.bmp",  30,  32},
    {"Roga.bmp",  49,  37},
    {"Fire.bmp",  44,  128},
};
// clang-format on

class BmpFile : public ::testing::TestWithParam<Stored> {};

TEST_P(BmpFile, IsUncompressed24BitAtItsStoredSize) {
  const Stored s = GetParam();
  const QByteArray b = AssetBytes(s.name);
  ASSERT_GE(b.size(), 54);
  EXPECT_EQ(b.left(2), QByteArray("BM"));
  EXPECT_EQ(dib::U32At(b, 10), 54u) << "pixels follow the headers directly: no palette";
  EXPECT_EQ(dib::U32At(b, 14), 40u) << "BITMAPINFOHEADER";
  EXPECT_EQ(int(dib::U32At(b, 18)), s.width);
  EXPECT_EQ(int(dib::U32At(b, 22)), s.height);
  EXPECT_EQ(dib::U16At(b, 26), 1);
  EXPECT_EQ(dib::U16At(b, 28), 24);
  EXPECT_EQ(dib::U32At(b, 30), 0u) << "BI_RGB";
  EXPECT_EQ(dib::U32At(b, 46), 0u) << "no colour table";
  const int stride = dib::RowBytes(s.width, 24);
  EXPECT_EQ(b.size(), 54 + stride * s.height);
  EXPECT_EQ(dib::U32At(b, 2), quint32(b.size()));
}

TEST_P(BmpFile, NeverUsesTheWindowKeyColour) {
  const QImage img = AssetImage(GetParam().name);
  ASSERT_FALSE(img.isNull());
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      ASSERT_NE(img.pixel(x, y), qRgb(166, 202, 240)) << "at " << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Skin, BmpFile, ::testing::ValuesIn(kPictures), [](const auto& info) {
  return QString(info.param.name).section('.', 0, 0).toStdString();
});

}  // namespace
