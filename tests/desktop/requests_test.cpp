#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <string>
#include <vector>

#include "desktop/Requests.h"
#include "tests/support/ApplicationFixture.h"

namespace {

using RequestsTest = ApplicationFixture;

// Each request runs from a turn of the loop of its own.
void Drain() {
  for (std::size_t i = 0; i < 2 * Requests::kMostWaiting; ++i)
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

TEST_F(RequestsTest, RunInOrderFromTheLoopAndNeverInsideAHandler) {
  Requests requests(App());
  App().SetDispatchObserver([&] { requests.Resume(); });
  std::vector<std::string> ran;
  requests.Post([&] { App().Dispatch([&] { ran.push_back("first"); }); });
  EXPECT_TRUE(ran.empty()) << "ran at once, inside whatever posted it";

  // A handler waiting in a modal dialog or on the media layer runs the loop meanwhile.
  App().Dispatch([&] {
    requests.Post([&] { ran.push_back("second"); });
    Drain();
    ran.push_back("handler");
  });
  Drain();
  App().SetDispatchObserver(nullptr);
  EXPECT_EQ(ran, (std::vector<std::string>{"handler", "first", "second"}));
}

// A flood while a handler waits (a modal dialog, say) leaves a few to run once it returns, and
// the rest refused: the queue stays small and the window stops soon after the flood.
TEST_F(RequestsTest, AFewWaitAndTheRestAreRefused) {
  Requests requests(App());
  App().SetDispatchObserver([&] { requests.Resume(); });
  int ran = 0;
  int refused = 0;
  App().Dispatch([&] {
    for (int i = 0; i < 10000; ++i)
      if (!requests.Post([&] { App().Dispatch([&] { ++ran; }); })) ++refused;
    Drain();
  });
  Drain();
  EXPECT_EQ(ran, static_cast<int>(Requests::kMostWaiting));
  EXPECT_EQ(refused, 10000 - static_cast<int>(Requests::kMostWaiting));
  // Room again once they have run.
  EXPECT_TRUE(requests.Post([&] { ++ran; }));
  Drain();
  App().SetDispatchObserver(nullptr);
  EXPECT_EQ(ran, static_cast<int>(Requests::kMostWaiting) + 1);
}

}  // namespace
