#include <gtest/gtest.h>

#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "desktop/GivenFile.h"

namespace {

std::optional<std::string> Given(std::vector<std::string> args) {
  args.insert(args.begin(), "torvel");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  return GivenFile(static_cast<int>(args.size()), argv.data());
}

TEST(GivenFile, IsTheFirstArgumentAsAnAbsolutePath) {
  char dir[4096];
  ASSERT_NE(getcwd(dir, sizeof dir), nullptr);
  const std::string here = dir;
  EXPECT_EQ(Given({}), std::nullopt);
  EXPECT_EQ(Given({""}), std::nullopt);
  EXPECT_EQ(Given({"/m/a b.mp3", "/m/second.mp3"}), "/m/a b.mp3");
  EXPECT_EQ(Given({"song.ogg"}), here + "/song.ogg");
  EXPECT_EQ(Given({"--", "-odd-.wav"}), here + "/-odd-.wav");
  EXPECT_EQ(Given({"file:///m/a%20b.mp3"}), "/m/a b.mp3");
  EXPECT_EQ(Given({"https://example.org/a.mp3"}), std::nullopt);
  EXPECT_EQ(Given({"/m/\xE9.wav"}), "/m/\xE9.wav");
}

}  // namespace
