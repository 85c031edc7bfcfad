#pragma once

#include <gst/gst.h>

#include <mutex>
#include <set>
#include <string>

#include "playback/gst/Patience.h"

// What the file turned out to hold, as far as the length and the position need to know.
enum class StreamKind {
  Other,        // the container's duration is exact
  MpegAudio,    // MPEG audio elementary: no duration, or an estimate
  MpegVideoEs,  // MPEG video elementary (.m1v): no duration
  MpegProgram,  // MPEG program stream: estimated duration, positions start at an offset
  SunAu,        // .au/.snd: ends short of its duration, and needs seeks with a stop
  RawPcm,       // samples at a constant rate, past any parser: each time is a byte offset
  Aiff,         // AIFF through libav: its duration is the header's, whatever bytes follow
};

// Watches every element playbin adds while it builds the pipeline (from its streaming threads):
// notes the parsers and demuxers to tell the stream's kind, gives the MIDI synthesiser an
// audible gain, keeps the MIDI parser from a file it would misread, shuts out any source other
// than the file chosen (also one that the file's own link points to) and a chain of tag readers
// without end, and counts elements added and reads of the file as progress.
class StreamWatch {
 public:
  explicit StreamWatch(ProgressMeter& progress) : progress_(progress) {}
  // Connects to playbin; the watch and its meter must outlive the pipeline's streaming threads.
  void Attach(GstElement* playbin);
  StreamKind Kind();

 private:
  static void OnElementAdded(GstBin*, GstBin*, GstElement* element, gpointer self);
  static int OnAutoplugSelect(GstElement* decoder, GstPad*, GstCaps*, GstElementFactory* factory,
                              gpointer self);
  int SelectMidi(GstElement* decoder, GstPad* pad);
  void Note(GstElement* element);

  ProgressMeter& progress_;
  std::mutex lock_;
  std::set<std::string> factories_;
  bool demuxed_ = false;
  int fileSources_ = 0;
  int tagReaders_ = 0;
  std::string location_;  // of the file played
};
