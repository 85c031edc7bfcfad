#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <string>
#include <vector>

#include "desktop/Requests.h"
#include "tests/support/ApplicationFixture.h"

namespace {

using RequestsTest = ApplicationFixture;

void Drain() {
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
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

}  // namespace
