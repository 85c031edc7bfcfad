#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "tests/model/Session.h"
#include "tests/model/Shrink.h"
#include "tests/model/Steps.h"

namespace {

// TORVEL_MODEL_STEPS sets how many steps run in all (a few thousand unless told), in sessions of
// kStepsPerSeed from the seed TORVEL_MODEL_SEED on; a failing seed replays alone with both set.
constexpr std::size_t kStepsPerSeed = 400;

std::uint64_t FromEnvironment(const char* name, std::uint64_t otherwise) {
  const char* value = std::getenv(name);
  return value && *value ? std::strtoull(value, nullptr, 10) : otherwise;
}

const std::string kLongName = std::string(120, 'n') + ".wav";

// Lengths at the edges the Parts name: 0, below 10 (no jump step), 25 (step 2), ordinary ones,
// and the longest the device's unit can tell. Names: empty, one character, an ampersand, Cyrillic,
// longer than the name buffer.
SessionMedia SimulatedMedia() {
  static const std::string longPath = "/music/" + kLongName;
  return {.good = {{"/music/song.wav", 10000},
                   {"/music/x", 25},
                   {"/music/short.mp3", 9},
                   {"/music/nothing.ogg", 0},
                   {"/music/", 2500},
                   {"/music/песня & танец.mp3", 2000},
                   {longPath.c_str(), 60000},
                   {"/music/weeks.avi", std::numeric_limits<std::int32_t>::max()}},
          .bad = {{"/music/text.wav", "Could not determine type of stream."},
                  {"/music/silent.wmd", ""}},
          .real = {}};
}

struct Failure {
  std::size_t step;    // index of the first step that broke a rule
  std::string broken;  // the rules it broke
  std::string state;   // the window after it
};

std::optional<Failure> Replay(const std::vector<Step>& steps) {
  Session session(SimulatedMedia());
  for (std::size_t i = 0; i < steps.size(); ++i) {
    std::string broken = session.Do(steps[i]);
    if (!broken.empty()) return Failure{i, broken, session.State()};
  }
  return std::nullopt;
}

// The shortest sequence found that breaks the same first rule, printed step by step.
std::string Shrunk(const std::vector<Step>& steps, const Failure& failure) {
  const std::string rule = failure.broken.substr(0, failure.broken.find('\n'));
  const std::vector<Step> prefix(steps.begin(), steps.begin() + failure.step + 1);
  const std::vector<Step> shortest = Shrink<Step>(prefix, [&](const std::vector<Step>& candidate) {
    const std::optional<Failure> f = Replay(candidate);
    return f && f->broken.substr(0, f->broken.find('\n')) == rule;
  });
  const std::optional<Failure> last = Replay(shortest);
  return "shrunk to " + std::to_string(shortest.size()) + " steps:\n" + Describe(shortest) +
         "which break:\n" + (last ? last->broken + "leaving " + last->state : "(nothing)");
}

TEST(WindowModel, RandomSessionsKeepEveryRule) {
  const std::uint64_t total = FromEnvironment("TORVEL_MODEL_STEPS", 20000);
  const std::uint64_t firstSeed = FromEnvironment("TORVEL_MODEL_SEED", 1);
  const auto started = std::chrono::steady_clock::now();
  std::uint64_t done = 0;
  std::uint64_t seed = firstSeed;
  Coverage seen;
  for (; done < total; ++seed) {
    const std::size_t n = std::min<std::uint64_t>(kStepsPerSeed, total - done);
    const std::vector<Step> steps =
        RandomSteps(seed, n, SimulatedMedia().good.size(), SimulatedMedia().bad.size());
    Session session(SimulatedMedia());
    for (std::size_t i = 0; i < steps.size(); ++i) {
      const std::string broken = session.Do(steps[i]);
      if (broken.empty()) continue;
      const Failure failure{i, broken, session.State()};
      FAIL() << "seed " << seed << " (TORVEL_MODEL_SEED=" << seed << " TORVEL_MODEL_STEPS=" << n
             << "), step " << i + 1 << ", " << Describe(steps[i]) << ", broke:\n"
             << broken << "leaving " << failure.state << "\n"
             << Shrunk(steps, failure);
    }
    done += n;
    seen += session.Seen();
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::cout << done << " steps, seeds " << firstSeed << " to " << seed - 1 << ", " << seconds
            << " s; " << seen.Describe() << "\n";
  // The sessions reach what the rules are about, or they would prove nothing.
  if (total >= 20000) {
    EXPECT_TRUE(seen.Broad()) << seen.Describe();
  }
}

}  // namespace
