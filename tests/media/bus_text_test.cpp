#include <gst/gst.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "playback/DeviceWords.h"
#include "playback/MediaPlayer.h"
#include "playback/gst/BusText.h"
#include "tests/support/FakeSinks.h"
#include "tests/support/MediaFixtures.h"
#include "tests/support/TempDir.h"

namespace {

struct Composed {
  const char* name;
  GQuark domain;
  int code;
  const char* error;
  const char* warning;
  const char* shown;
};

// An error that only says something failed is read after the warning that names the cause;
// one that names its own cause stands alone.
TEST(ErrorText, PutsTheWarningInFrontOfAGenericErrorOnly) {
  gst_init(nullptr, nullptr);
  const char* missing = "Your GStreamer installation is missing a plug-in.";
  const char* noDecoder = "No decoder available for type 'audio/x-vorbis'.";
  const Composed cases[] = {
      {"a missing plug-in after its warning", GST_CORE_ERROR, GST_CORE_ERROR_MISSING_PLUGIN,
       missing, noDecoder,
       "No decoder available for type 'audio/x-vorbis'. Your GStreamer installation is missing "
       "a plug-in."},
      {"a failed stream after its warning", GST_STREAM_ERROR, GST_STREAM_ERROR_FAILED,
       "Internal data stream error.", "Could not decode stream.",
       "Could not decode stream. Internal data stream error."},
      {"a generic error with no warning", GST_CORE_ERROR, GST_CORE_ERROR_MISSING_PLUGIN, missing,
       "", missing},
      {"an error that names its cause", GST_RESOURCE_ERROR, GST_RESOURCE_ERROR_NOT_FOUND,
       "Resource not found.", noDecoder, "Resource not found."},
  };
  for (const Composed& c : cases) {
    GError* error = g_error_new_literal(c.domain, c.code, c.error);
    GstMessage* message = gst_message_new_error(nullptr, error, nullptr);
    EXPECT_EQ(ErrorText(message, c.warning), c.shown) << c.name;
    gst_message_unref(message);
    g_error_free(error);
  }
}

TEST(ErrorText, RefusesAFileThatOnlyLinksToAnother) {
  gst_init(nullptr, nullptr);
  GError* error = g_error_new_literal(GST_STREAM_ERROR, GST_STREAM_ERROR_DEMUX, "redirect");
  GstMessage* message = gst_message_new_error_with_details(
      nullptr, error, nullptr,
      gst_structure_new("details", "redirect-location", G_TYPE_STRING, "other.mov", nullptr));
  EXPECT_EQ(ErrorText(message, "a warning"), kRedirectRefused);
  gst_message_unref(message);
  g_error_free(error);
}

// Takes these decoders out of the media layer's choice for as long as it lives, as on a machine
// without them.
class WithoutDecoders {
 public:
  explicit WithoutDecoders(std::vector<std::string> names) {
    gst_init(nullptr, nullptr);
    for (const std::string& name : names)
      if (GstPluginFeature* f = gst_registry_lookup_feature(gst_registry_get(), name.c_str())) {
        hidden_.push_back({f, gst_plugin_feature_get_rank(f)});
        gst_plugin_feature_set_rank(f, GST_RANK_NONE);
      }
  }
  ~WithoutDecoders() {
    for (const auto& [feature, rank] : hidden_) {
      gst_plugin_feature_set_rank(feature, rank);
      gst_object_unref(feature);
    }
  }
  WithoutDecoders(const WithoutDecoders&) = delete;
  WithoutDecoders& operator=(const WithoutDecoders&) = delete;

 private:
  std::vector<std::pair<GstPluginFeature*, guint>> hidden_;
};

TEST(ErrorText, AMissingDecoderIsNamedBeforeTheWordsThatSayOnlyThatOneIsMissing) {
  TempDir dir;
  const std::string path = MakeFixture("ogg", dir.Path(), 1);
  const WithoutDecoders without({"vorbisdec", "avdec_vorbis"});
  TMediaPlayer player(FakeSinkBackend());
  player.FileName = path;
  try {
    player.Open();
    ADD_FAILURE() << "opened Vorbis with no decoder for it";
  } catch (const EMCIDeviceError& e) {
    const std::string text = e.Message();
    const std::string cause = "No decoder available for type 'audio/x-vorbis";
    const std::string generic = "Your GStreamer installation is missing a plug-in.";
    EXPECT_EQ(text.rfind(cause, 0), 0u) << text;
    ASSERT_GE(text.size(), generic.size()) << text;
    EXPECT_EQ(text.compare(text.size() - generic.size(), generic.size(), generic), 0) << text;
  }
}

}  // namespace
