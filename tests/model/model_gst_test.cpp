#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/model/Session.h"
#include "tests/model/Steps.h"
#include "tests/support/FakeSinks.h"
#include "tests/support/TempDir.h"
#include "tests/support/WavFile.h"
#include "tests/support/WriteFile.h"

namespace {

// The same sessions over the real media layer on fake sinks, with tiny files made here and the
// clock in real time: fewer steps (TORVEL_MODEL_GST_STEPS), each rule as over the simulated media
// but for those only the simulated layer can tell (its mode and calls).
TEST(WindowModelOverGStreamer, RandomSessionsKeepEveryRule) {
  const char* env = std::getenv("TORVEL_MODEL_GST_STEPS");
  const std::size_t total = env && *env ? std::strtoull(env, nullptr, 10) : 120;
  const std::uint64_t seed = 1;

  TempDir dir("torvel-model");
  const std::string one = dir.File("one second.wav");
  const std::string two = dir.File("две & две.wav");
  const std::string text = dir.File("text.wav");
  const std::string empty = dir.File("empty.mp3");
  WriteFile(one, WavBytes(1));
  WriteFile(two, WavBytes(2));
  WriteFile(text, "this is no medium\n");
  WriteFile(empty, "");
  const std::string missing = dir.File("missing.ogg");
  SessionMedia media{.good = {{one.c_str(), 1000}, {two.c_str(), 2000}},
                     .bad = {{text.c_str(), ""}, {empty.c_str(), ""}, {missing.c_str(), ""}},
                     .real = FakeSinkBackend()};

  const std::vector<Step> steps = RandomSteps(seed, total, media.good.size(), media.bad.size());
  Session session(media);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const std::string broken = session.Do(steps[i]);
    // Real time does not replay: the steps up to here are the report.
    const std::vector<Step> done(steps.begin(), steps.begin() + i + 1);
    ASSERT_TRUE(broken.empty()) << "step " << i + 1 << ", " << Describe(steps[i]) << ", broke:\n"
                                << broken << "leaving " << session.State() << "\nafter\n"
                                << Describe(done);
  }
  EXPECT_GT(session.Seen().opens, 0u);
  EXPECT_GT(session.Seen().plays, 0u);
}

}  // namespace
