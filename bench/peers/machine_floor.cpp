// The least any window like ours can cost on this machine, with no toolkit at all: an X window
// of the player's size made through xcb, and the player's two timers (240 ms and 300 ms) as
// timer descriptors in one poll loop.
//   bench_machine_floor timers FILE   the timers fire and nothing is sent
//   bench_machine_floor copies FILE   the boxes change on the ticks they do in
//                                     bench_toolkit_floor, each by one copy on the X server
// It holds FILE open, as the player does a loaded medium, so that bench_peers measures it as
// loaded; it reads nothing from it.
#include <fcntl.h>
#include <poll.h>
#include <sys/timerfd.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include "bench/peers/ServerCopies.h"
#include "ui/Layout.h"

namespace {

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }

 private:
  int fd_;
};

// A periodic timer descriptor; Take reads how many periods have passed, 0 when none.
class Ticker {
 public:
  explicit Ticker(int ms) : fd_(timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC)) {
    const timespec period{ms / 1000, (ms % 1000) * 1000000L};
    const itimerspec every{period, period};
    if (fd_.Get() >= 0) timerfd_settime(fd_.Get(), 0, &every, nullptr);
  }
  bool Valid() const { return fd_.Get() >= 0; }
  int Fd() const { return fd_.Get(); }
  uint64_t Take() const {
    uint64_t n = 0;
    return read(fd_.Get(), &n, sizeof n) == sizeof n ? n : 0;
  }

 private:
  Descriptor fd_;
};

struct Disconnect {
  void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
};

}  // namespace

int main(int argc, char** argv) {
  const bool known =
      argc == 3 && (!std::strcmp(argv[1], "timers") || !std::strcmp(argv[1], "copies"));
  if (!known) {
    std::fprintf(stderr, "usage: bench_machine_floor timers|copies FILE\n");
    return 2;
  }
  const bool copy = !std::strcmp(argv[1], "copies");
  const Descriptor held(open(argv[2], O_RDONLY | O_CLOEXEC));
  if (held.Get() < 0) {
    std::fprintf(stderr, "bench_machine_floor: cannot open %s\n", argv[2]);
    return 1;
  }
  const std::unique_ptr<xcb_connection_t, Disconnect> owned(xcb_connect(nullptr, nullptr));
  xcb_connection_t* c = owned.get();
  if (xcb_connection_has_error(c)) {
    std::fprintf(stderr, "bench_machine_floor: no X display\n");
    return 1;
  }
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  const xcb_window_t window = xcb_generate_id(c);
  const uint32_t background[] = {screen->black_pixel};
  xcb_create_window(c, screen->root_depth, window, screen->root, 0, 0, layout::kClientWidth,
                    layout::kClientHeight, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                    XCB_CW_BACK_PIXEL, background);
  xcb_map_window(c, window);
  std::optional<ServerCopies> copies;
  if (copy) copies.emplace(c, window);
  xcb_flush(c);

  const Ticker marquee(240), animation(300);
  if (!marquee.Valid() || !animation.Valid()) {
    std::fprintf(stderr, "bench_machine_floor: no timer descriptors\n");
    return 1;
  }
  bool captionDark = false, overlayDark = false;
  int phase = 0;
  pollfd watched[] = {{marquee.Fd(), POLLIN, 0},
                      {animation.Fd(), POLLIN, 0},
                      {xcb_get_file_descriptor(c), POLLIN, 0}};
  while (!xcb_connection_has_error(c)) {
    if (poll(watched, 3, -1) < 0) continue;
    // Only what poll reported is read: each needless call would add to what is measured.
    if (watched[0].revents)
      for (uint64_t n = marquee.Take(); n > 0; --n)
        if (copy) copies->Change(layout::kLabel1, captionDark = !captionDark);
    if (watched[1].revents)
      for (uint64_t n = animation.Take(); n > 0; --n) {
        if (copy && phase != 0) copies->Change(layout::kFire, overlayDark = !overlayDark);
        phase = (phase + 1) % 5;
      }
    if (watched[2].revents)
      while (xcb_generic_event_t* e = xcb_poll_for_event(c)) std::free(e);
  }
  return 1;
}
