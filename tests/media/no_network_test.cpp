#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "playback/MediaPlayer.h"
#include "tests/support/FakeSinks.h"
#include "tests/support/MediaFixtures.h"
#include "tests/support/TempDir.h"
#include "tests/support/WriteFile.h"

// Files whose contents name network resources: opening or playing them must never connect.

namespace {

using namespace std::chrono_literals;

// A TCP port on the loopback that counts who knocks.
class Listener {
 public:
  Listener() {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        listen(fd_, 16) != 0 || getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
      return;
    port_ = ntohs(address.sin_port);
  }
  ~Listener() {
    if (fd_ >= 0) close(fd_);
  }
  int Port() const { return port_; }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/" + path;
  }
  bool Knocked() const {
    const int client = accept(fd_, nullptr, nullptr);
    if (client < 0) return false;
    close(client);
    return true;
  }

 private:
  int fd_ = -1;
  int port_ = 0;
};

struct RemoteReference {
  std::string name;
  std::string fileName;
  std::string (*contents)(const Listener&);
};

void PrintTo(const RemoteReference& r, std::ostream* out) {
  *out << r.name;
}

std::string HlsMedia(const Listener& l) {
  return "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:2\n#EXT-X-MEDIA-SEQUENCE:0\n"
         "#EXTINF:2.0,\n" +
         l.Url("a.ts") + "\n#EXTINF:2.0,\n" + l.Url("b.ts") + "\n#EXT-X-ENDLIST\n";
}

std::string HlsMaster(const Listener& l) {
  return "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=128000\n" + l.Url("low.m3u8") + "\n";
}

std::string Dash(const Listener& l) {
  return "<?xml version=\"1.0\"?>\n"
         "<MPD xmlns=\"urn:mpeg:dash:schema:mpd:2011\" type=\"static\" "
         "mediaPresentationDuration=\"PT2S\" minBufferTime=\"PT1S\" "
         "profiles=\"urn:mpeg:dash:profile:isoff-on-demand:2011\">\n"
         "<BaseURL>" +
         l.Url("") +
         "</BaseURL>\n<Period><AdaptationSet mimeType=\"audio/mp4\">"
         "<Representation id=\"a\" bandwidth=\"64000\" codecs=\"mp4a.40.2\">"
         "<BaseURL>a.mp4</BaseURL></Representation></AdaptationSet></Period></MPD>\n";
}

std::string Playlist(const Listener& l) {
  return "#EXTM3U\n#EXTINF:2,Remote\n" + l.Url("song.mp3") + "\n";
}

const RemoteReference kReferences[] = {
    {"hls_playlist", "live.m3u8", HlsMedia},
    {"hls_playlist_named_mp3", "song.mp3", HlsMedia},
    {"hls_master_named_wma", "radio.wma", HlsMaster},
    {"dash_manifest_named_asf", "show.asf", Dash},
    {"m3u_playlist_named_wav", "list.wav", Playlist},
};

class NoNetworkTest : public ::testing::TestWithParam<RemoteReference> {};

TEST_P(NoNetworkTest, AFileThatNamesNetworkResourcesNeverConnects) {
  Listener listener;
  ASSERT_GT(listener.Port(), 0);
  TempDir dir;
  const std::string path = dir.File(GetParam().fileName);
  WriteFile(path, GetParam().contents(listener));

  TMediaPlayer player(FakeSinkBackend());
  player.FileName = path;
  try {
    player.Open();
    player.Play();
    std::this_thread::sleep_for(500ms);
    player.Position();
  } catch (const EMCIDeviceError& e) {
    EXPECT_NE(e.Message(), kUnknownErrorCode);
  }
  std::this_thread::sleep_for(200ms);
  EXPECT_FALSE(listener.Knocked());
}

INSTANTIATE_TEST_SUITE_P(References, NoNetworkTest, ::testing::ValuesIn(kReferences),
                         [](const auto& info) { return info.param.name; });

}  // namespace
