#include "tests/e2e/SoundServer.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "tests/support/WriteFile.h"

namespace {

// As long as a sanitizer build on a machine with every core busy may need; normally a second.
constexpr auto kPatience = std::chrono::minutes(2);

// The monitor's blocks: 5 ms of 16-bit mono at 48 kHz.
constexpr int kRate = 48000;
constexpr std::size_t kBlockBytes = kRate / 200 * 2;
// Well above the null sink's silence (0) and well below any tone the tests play.
constexpr int kLoud = 1000;

// PipeWire's null sink, made by the server from its own configuration at every start, and the
// default by its priority.
constexpr const char* kPipeWireNullSink = R"(context.objects = [
  { factory = adapter
    args = { factory.name = support.null-audio-sink node.name = "s" node.description = "s"
             media.class = Audio/Sink audio.position = [ FL FR ] priority.session = 2000
             priority.driver = 2000 monitor.channel-volumes = true } }
]
)";

// Whether a server listens on the socket at path.
bool Answers(const std::string& path) {
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  const bool answered = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return answered;
}

}  // namespace

SoundServer::SoundServer(SoundServerKind kind) : kind_(kind), dir_("torvel-sound") {
  mkdir(dir_.File("runtime").c_str(), 0700);
  mkdir(dir_.File("home").c_str(), 0700);
  // A client whose server has gone must not start one of its own.
  WriteFile(dir_.File("client.conf"), "autospawn = no\n");
  if (kind_ == SoundServerKind::PipeWire) {
    for (const char* d : {"config", "config/pipewire", "config/pipewire/pipewire.conf.d"})
      mkdir(dir_.File(d).c_str(), 0700);
    WriteFile(dir_.File("config/pipewire/pipewire.conf.d/null-sink.conf"), kPipeWireNullSink);
  }
  Start();
}

SoundServer::~SoundServer() = default;

std::map<std::string, std::string> SoundServer::ClientEnvironment(
    const std::map<std::string, std::string>& changes) const {
  std::map<std::string, std::string> with = {
      {"XDG_RUNTIME_DIR", dir_.File("runtime")},
      {"PULSE_RUNTIME_PATH", dir_.File("runtime/pulse")},
      {"PULSE_CLIENTCONFIG", dir_.File("client.conf")},
      {"PULSE_SERVER", ""},
      {"DBUS_SESSION_BUS_ADDRESS", bus_.Address()},
  };
  for (const auto& [k, v] : changes) with[k] = v;
  return EnvironmentWith(with);
}

void SoundServer::Stop() {
  processes_.clear();
}

void SoundServer::Start() {
  const auto env = ClientEnvironment({{"HOME", dir_.File("home")},
                                      {"XDG_CONFIG_HOME", dir_.File("config")},
                                      {"XDG_STATE_HOME", dir_.File("home/state")},
                                      {"DISPLAY", ""}});
  const auto start = [&](const std::vector<std::string>& argv, const char* log) {
    processes_.push_back(std::make_unique<ChildProcess>(argv, env, -1, dir_.File(log)));
  };
  if (kind_ == SoundServerKind::PulseAudio) {
    start(
        {"/usr/bin/pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
         "-L", "module-null-sink sink_name=s", "-L", "module-native-protocol-unix"},
        "pulseaudio.log");
  } else {
    start({"/usr/bin/pipewire"}, "pipewire.log");
    // WirePlumber gives up at once when PipeWire does not answer yet (a killed one leaves its
    // socket behind), and without it no stream is ever linked to the sink.
    if (!WaitUntil([&] { return Answers(dir_.File("runtime/pipewire-0")); }, kPatience))
      throw std::runtime_error("PipeWire did not start");
    start({"/usr/bin/pipewire-pulse"}, "pipewire-pulse.log");
    start({"/usr/bin/wireplumber"}, "wireplumber.log");
  }
  const bool managed = kind_ == SoundServerKind::PipeWire;
  struct stat socket;
  const std::string path = dir_.File("runtime/pulse/native");
  if (!WaitUntil(
          [&] {
            if (stat(path.c_str(), &socket) != 0) return false;
            const auto info = Pactl({"info"});
            if (!info || info->find("Default Sink: s\n") == std::string::npos) return false;
            if (!managed) return true;
            if (processes_.back()->WaitExit(std::chrono::milliseconds(0))) {
              processes_.pop_back();
              start({"/usr/bin/wireplumber"}, "wireplumber.log");
            }
            const auto clients = Pactl({"list", "clients"});
            return clients &&
                   clients->find("application.name = \"WirePlumber\"") != std::string::npos;
          },
          kPatience))
    throw std::runtime_error("the sound server did not answer with its sink");
}

std::optional<std::string> SoundServer::Pactl(const std::vector<std::string>& arguments) const {
  std::vector<std::string> argv = {"/usr/bin/pactl"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return OutputOf(argv, ClientEnvironment({{"LC_ALL", "C.UTF-8"}}));
}

SinkMonitor::SinkMonitor(const SoundServer& server) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  // parec writes to its standard output, which ChildProcess discards; the shell hands it the
  // pipe instead.
  parec_ = std::make_unique<ChildProcess>(
      std::vector<std::string>{
          "/bin/sh", "-c", "exec /usr/bin/parec \"$@\" >&3", "sh", "--raw", "--device=s.monitor",
          "--format=s16le", "--rate=" + std::to_string(kRate), "--channels=1", "--latency-msec=5"},
      server.ClientEnvironment(), fds[1]);
  close(fds[1]);
  readFd_ = fds[0];
  listener_ = std::thread([this] { Listen(); });
}

SinkMonitor::~SinkMonitor() {
  parec_.reset();  // its end of the pipe closes, and the listener sees the end
  listener_.join();
  close(readFd_);
}

void SinkMonitor::Listen() {
  std::string block;
  char buffer[4096];
  for (ssize_t n; (n = read(readFd_, buffer, sizeof buffer)) > 0;) {
    block.append(buffer, n);
    const auto now = Clock::now();
    std::lock_guard guard(lock_);
    while (block.size() >= kBlockBytes) {
      bool loud = false;
      for (std::size_t i = 0; i + 1 < kBlockBytes; i += 2) {
        const auto sample = static_cast<std::int16_t>(
            static_cast<unsigned char>(block[i]) | static_cast<unsigned char>(block[i + 1]) << 8);
        if (std::abs(sample) > kLoud) loud = true;
      }
      if (loud) loud_.push_back(now);
      block.erase(0, kBlockBytes);
    }
    lastHeard_ = now;
    changed_.notify_all();
  }
}

std::optional<SinkMonitor::Clock::time_point> SinkMonitor::SoundAfter(
    Clock::time_point since, std::chrono::milliseconds timeout) {
  std::unique_lock guard(lock_);
  std::optional<Clock::time_point> found;
  changed_.wait_for(guard, timeout, [&] {
    for (const auto& t : loud_)
      if (t >= since) return (found = t).has_value();
    return false;
  });
  return found;
}

bool SinkMonitor::SilentBetween(Clock::time_point from, Clock::time_point to) {
  std::unique_lock guard(lock_);
  // Only what has come in by then can tell.
  changed_.wait_for(guard, kPatience, [&] { return lastHeard_ > to; });
  for (const auto& t : loud_)
    if (t >= from && t <= to) return false;
  return lastHeard_ > to;
}
