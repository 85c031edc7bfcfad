#include "playback/gst/SampleDataPipeline.h"

#include "playback/gst/FileSpanSource.h"

namespace {

GstElement* AudioSink(const GstBackendOptions& options) {
  if (!options.fakeAudio) return gst_element_factory_make("autoaudiosink", nullptr);
  GstElement* sink = gst_element_factory_make("fakesink", nullptr);
  if (sink) g_object_set(sink, "sync", TRUE, nullptr);
  return sink;
}

}  // namespace

ElementPtr MakeSampleDataPipeline(const std::string& path, const SampleLayout& layout,
                                  const GstBackendOptions& options) {
  ElementPtr pipeline = OwnElement(gst_pipeline_new(nullptr));
  ElementPtr source = MakeFileSpanSource(path, layout.dataOffset, layout.dataBytes,
                                         std::uint64_t{1} * layout.frameBytes * layout.rate);
  ElementPtr parser = OwnElement(gst_element_factory_make("rawaudioparse", nullptr));
  ElementPtr convert = OwnElement(gst_element_factory_make("audioconvert", nullptr));
  ElementPtr resample = OwnElement(gst_element_factory_make("audioresample", nullptr));
  ElementPtr sink = OwnElement(AudioSink(options));
  if (!pipeline || !source || !parser || !convert || !resample || !sink) return nullptr;

  gst_util_set_object_arg(G_OBJECT(parser.get()), "format", layout.format);
  gst_util_set_object_arg(G_OBJECT(parser.get()), "pcm-format", layout.pcmFormat);
  g_object_set(parser.get(), "sample-rate", layout.rate, "num-channels", layout.channels, nullptr);
  GstBin* bin = GST_BIN(pipeline.get());
  for (GstElement* e : {source.get(), parser.get(), convert.get(), resample.get(), sink.get()})
    gst_bin_add(bin, e);
  if (!gst_element_link_many(source.get(), parser.get(), convert.get(), resample.get(), sink.get(),
                             nullptr))
    return nullptr;
  return pipeline;
}
