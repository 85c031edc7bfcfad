#include <gtest/gtest.h>

#include <unistd.h>

#include <optional>
#include <string>

#include "desktop/GivenFile.h"

namespace {

TEST(GivenFile, IsTheArgumentAsAnAbsolutePath) {
  char dir[4096];
  ASSERT_NE(getcwd(dir, sizeof dir), nullptr);
  const std::string here = dir;
  EXPECT_EQ(GivenFile(""), std::nullopt);
  EXPECT_EQ(GivenFile("/m/a b.mp3"), "/m/a b.mp3");
  EXPECT_EQ(GivenFile("song.ogg"), here + "/song.ogg");
  EXPECT_EQ(GivenFile("-odd-.wav"), here + "/-odd-.wav");
  EXPECT_EQ(GivenFile("file:///m/a%20b.mp3"), "/m/a b.mp3");
  EXPECT_EQ(GivenFile("https://example.org/a.mp3"), std::nullopt);
  EXPECT_EQ(GivenFile("/m/\xE9.wav"), "/m/\xE9.wav");
}

}  // namespace
