#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageReader>
#include <QSize>
#include <QString>
#include <algorithm>
#include <utility>
#include <vector>

#include "tests/assets/AssetFiles.h"
#include "tools/DibBytes.h"

namespace {

using SizeAndDepth = std::pair<int, int>;

TEST(AppIcon, HoldsEachSizeInEachDepth) {
  const QByteArray ico = AssetBytes("torvel.ico");
  ASSERT_GE(ico.size(), 6);
  EXPECT_EQ(dib::U16At(ico, 0), 0);
  EXPECT_EQ(dib::U16At(ico, 2), 1) << "an icon, not a cursor";
  const int count = dib::U16At(ico, 4);
  ASSERT_GE(ico.size(), 6 + 16 * count);

  std::vector<SizeAndDepth> found;
  for (int i = 0; i < count; ++i) {
    const int entry = 6 + 16 * i;
    const int w = quint8(ico[entry]);
    const int h = quint8(ico[entry + 1]);
    EXPECT_EQ(w, h);
    const quint32 size = dib::U32At(ico, entry + 8);
    const quint32 offset = dib::U32At(ico, entry + 12);
    ASSERT_LE(qint64(offset) + size, ico.size());
    // The image's own header must agree with its directory entry.
    const int bits = dib::U16At(ico, int(offset) + 14);
    EXPECT_EQ(bits, dib::U16At(ico, entry + 6));
    EXPECT_EQ(int(dib::U32At(ico, int(offset) + 4)), w);
    EXPECT_EQ(int(dib::U32At(ico, int(offset) + 8)), 2 * h) << "colour bitmap plus AND mask";
    const int xorBytes = dib::RowBytes(w, bits) * h + (bits == 8 ? 256 * 4 : 0);
    const int maskBytes = dib::RowBytes(w, 1) * h;
    EXPECT_EQ(size, quint32(40 + xorBytes + maskBytes));
    found.push_back({w, bits});
  }
  std::sort(found.begin(), found.end());
  // clang-format off
  const std::vector<SizeAndDepth> want = {
      {16, 8},
      {16, 32},
      {32, 8},
      {32, 32},
      {48, 8},
      {48, 32},
      {96, 32},
  };
  // clang-format on
  EXPECT_EQ(found, want);
}

TEST(AppIcon, QtReadsEveryImage) {
  QByteArray ico = AssetBytes("torvel.ico");
  QBuffer buffer(&ico);
  QImageReader reader(&buffer, "ico");
  ASSERT_EQ(reader.imageCount(), 7);
  std::vector<int> sizes;
  for (int i = 0; i < 7; ++i) {
    ASSERT_TRUE(reader.jumpToImage(i));
    const QImage img = reader.read();
    ASSERT_FALSE(img.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(img.width(), img.height());
    // A corner lies outside the round badge and an icon's middle inside it.
    EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(img.pixel(img.width() / 2, img.height() / 2)), 255);
    sizes.push_back(img.width());
  }
  std::sort(sizes.begin(), sizes.end());
  EXPECT_EQ(sizes, (std::vector<int>{16, 16, 32, 32, 48, 48, 96}));
}

// The icon theme's PNGs: each at the size its folder names, and painted at that size rather than
// scaled from another, which would soften the badge's rim over several pixels.
TEST(ThemeIcons, EachSizeIsPaintedSharpAtItsOwnSize) {
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    SCOPED_TRACE(size);
    const QString name = QString("icons/hicolor/%1x%1/apps/torvel.png").arg(size);
    QImageReader reader(AssetPath(name));
    EXPECT_EQ(reader.format(), "png");
    const QImage img = reader.read().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(img.size(), QSize(size, size)) << reader.errorString().toStdString();
    EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(img.pixel(size / 2, size / 2)), 255);

    int softRim = 0;
    for (int x = 0; x < size && qAlpha(img.pixel(x, size / 2)) < 255; ++x)
      if (qAlpha(img.pixel(x, size / 2)) > 0) ++softRim;
    EXPECT_LE(softRim, 2) << "the rim fades over " << softRim << " pixels";
  }
}

}  // namespace
