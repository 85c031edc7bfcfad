#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "forms/FileUri.h"

namespace {

TEST(LocalFileOfUri, TakesLocalFileUrisOnlyAndDecodesTheirBytes) {
  const std::pair<std::string, std::optional<std::string>> kCases[] = {
      {"file:///home/me/a.mp3", "/home/me/a.mp3"},
      {"file://localhost/home/me/a.mp3", "/home/me/a.mp3"},
      {"FILE://LocalHost/a", "/a"},
      {"file:/a", "/a"},
      {"file:///a%20b%23c%3F.wav", "/a b#c?.wav"},
      {"file:///%D0%BF%E9", "/\xD0\xBF\xE9"},  // UTF-8 and a byte that is not
      {"file:///a.wav?query#fragment", "/a.wav"},
      {"file://otherhost/a", std::nullopt},
      {"file://localhostx/a", std::nullopt},
      {"file:relative/a", std::nullopt},
      {"file://", std::nullopt},
      {"file:///a%2", std::nullopt},
      {"file:///a%zz", std::nullopt},
      {"file:///a%00b", std::nullopt},
      {"http://host/a.mp3", std::nullopt},
      {"/home/me/a.mp3", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [uri, path] : kCases) EXPECT_EQ(LocalFileOfUri(uri), path) << uri;
}

TEST(FileUriOf, EscapesEveryByteThatCouldBeReadOtherwiseAndRoundTrips) {
  EXPECT_EQ(FileUriOf("/a b/#?%/x-y_z.~"), "file:///a%20b/%23%3F%25/x-y_z.~");
  const std::string odd = "/tmp/\xE9\xD0\xBF;:@&=+$,\\\x01\x7F\xFF";
  EXPECT_EQ(LocalFileOfUri(FileUriOf(odd)), odd);
}

TEST(FirstLocalFile, SkipsCommentsBlankLinesAndOtherSchemes) {
  EXPECT_EQ(FirstLocalFile("# from a browser\r\nhttp://x/a\r\n\r\nfile:///b%20c\r\nfile:///d\r\n"),
            "/b c");
  EXPECT_EQ(FirstLocalFile("file:///only"), "/only");
  EXPECT_EQ(FirstLocalFile("http://x/a\nsmb://host/b\n"), std::nullopt);
  EXPECT_EQ(FirstLocalFile(""), std::nullopt);
}

}  // namespace
