#pragma once

#include <gst/gst.h>

#include <functional>
#include <mutex>
#include <set>
#include <string>

#include "playback/formats/MediaFile.h"
#include "playback/formats/MediaFormat.h"
#include "playback/gst/Patience.h"

// Watches every element playbin adds while it builds the pipeline (from its streaming threads): the
// guards that need the pipeline (any source other than the file chosen, also one that the file's
// own link points to, and a chain of tag readers without end are shut out; a parser is kept from
// a file its format refuses), the parsers and demuxers that tell the file's format, and elements
// added and reads of the file counted as progress.
class StreamWatch {
 public:
  // file: the file chosen, whose format is asked for its refusal; null for a pipeline of the
  // caller's own. formatSeen: told the format each time an element is added, from the streaming
  // threads.
  StreamWatch(ProgressMeter& progress, MediaFile* file,
              std::function<void(const MediaFormat&)> formatSeen = {})
      : progress_(progress), file_(file), formatSeen_(std::move(formatSeen)) {}
  // Connects to playbin; the watch, its meter and the file must outlive the pipeline's streaming
  // threads.
  void Attach(GstElement* playbin);
  // The format of what the file turned out to hold, as far as the length and seeks need to know.
  const MediaFormat& Format();

 private:
  static void OnElementAdded(GstBin*, GstBin*, GstElement* element, gpointer self);
  static int OnAutoplugSelect(GstElement* decoder, GstPad*, GstCaps*, GstElementFactory* factory,
                              gpointer self);
  int SelectMidi(GstElement* decoder, GstPad* pad);
  void Note(GstElement* element);

  ProgressMeter& progress_;
  MediaFile* const file_;
  const std::function<void(const MediaFormat&)> formatSeen_;
  std::mutex lock_;
  std::set<std::string> factories_;
  bool demuxed_ = false;
  int fileSources_ = 0;
  int tagReaders_ = 0;
};
