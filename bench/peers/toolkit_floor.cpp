// The least a window like ours can cost in Qt on this machine: a bare window of the player's
// size with the player's two timers, the marquee's 240 ms and the animation's 300 ms.
//   bench_toolkit_floor timers FILE   the timers fire and nothing is drawn
//   bench_toolkit_floor boxes FILE    each tick repaints the least the player's tick must: the
//                                     caption's box on every marquee tick, one overlay's box on
//                                     the four animation ticks of five that change a picture,
//                                     each in a flat colour
//   bench_toolkit_floor copies FILE   the same boxes change, each by one request that copies a
//                                     picture already held by the X server onto the window: the
//                                     least any X client can send for a changed box
// It holds FILE open, as the player does a loaded medium, so that bench_peers measures it as
// loaded; it reads nothing from it.
#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <optional>

#include "bench/peers/ServerCopies.h"
#include "ui/Layout.h"

namespace {

class FlatBox : public QWidget {
 public:
  FlatBox(QWidget& parent, const layout::Box& b) : QWidget(&parent) {
    setGeometry(b.left, b.top, b.width, b.height);
    setAttribute(Qt::WA_OpaquePaintEvent);
  }
  void Change() {
    dark_ = !dark_;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter(this).fillRect(rect(), dark_ ? Qt::darkBlue : Qt::cyan);
  }

 private:
  bool dark_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  const bool known =
      argc == 3 && (!std::strcmp(argv[1], "timers") || !std::strcmp(argv[1], "boxes") ||
                    !std::strcmp(argv[1], "copies"));
  if (!known) {
    std::fprintf(stderr, "usage: bench_toolkit_floor timers|boxes|copies FILE\n");
    return 2;
  }
  const bool draw = !std::strcmp(argv[1], "boxes");
  const bool copy = !std::strcmp(argv[1], "copies");
  // The pixels reach the X server as the player sends them.
  qputenv("QT_XCB_NO_MITSHM", "1");
  QApplication app(argc, argv);
  QFile held(QString::fromLocal8Bit(argv[2]));
  if (!held.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "bench_toolkit_floor: cannot open %s\n", argv[2]);
    return 1;
  }

  QWidget window;
  window.setFixedSize(layout::kClientWidth, layout::kClientHeight);
  window.setAttribute(Qt::WA_OpaquePaintEvent);
  FlatBox caption(window, layout::kLabel1);
  FlatBox overlay(window, layout::kFire);
  window.show();

  auto* x11 = app.nativeInterface<QNativeInterface::QX11Application>();
  if (copy && !x11) {
    std::fprintf(stderr, "bench_toolkit_floor: copies needs an X display\n");
    return 1;
  }
  std::optional<ServerCopies> copies;
  if (copy) copies.emplace(x11->connection(), static_cast<xcb_window_t>(window.winId()));

  QTimer marquee, animation;
  bool captionDark = false, overlayDark = false;
  QObject::connect(&marquee, &QTimer::timeout, [&] {
    if (draw) caption.Change();
    if (copy) copies->Change(layout::kLabel1, captionDark = !captionDark);
  });
  int phase = 0;
  QObject::connect(&animation, &QTimer::timeout, [&] {
    if (phase != 0) {
      if (draw) overlay.Change();
      if (copy) copies->Change(layout::kFire, overlayDark = !overlayDark);
    }
    phase = (phase + 1) % 5;
  });
  marquee.start(240);
  animation.start(300);
  return app.exec();
}
