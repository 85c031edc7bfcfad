#pragma once

#include <gst/gst.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "playback/MediaBackend.h"
#include "playback/formats/MediaFile.h"
#include "playback/formats/MediaFormat.h"
#include "playback/gst/ByteLength.h"
#include "playback/gst/GstBackendOptions.h"
#include "playback/gst/GstHandles.h"
#include "playback/gst/Patience.h"
#include "playback/gst/ServerStream.h"
#include "playback/gst/StreamWatch.h"

// The media layer of the desktop: GStreamer playbin, one file at a time. This object owns the
// pipeline, keeps the one record of its state, and takes every message of its bus in one place;
// the waits of an open, a pause and a seek take the bus's messages there too. Playback state is
// ours: GStreamer's PAUSED serves both "stopped" and "paused" (READY would lose the position).
// GStreamer is initialised by the first back end made, not at start-up.
class Playbin : public MediaBackend {
 public:
  explicit Playbin(GstBackendOptions options);
  ~Playbin() override;
  Playbin(const Playbin&) = delete;
  Playbin& operator=(const Playbin&) = delete;

  OpenResult Open(const std::string& path) override;
  // Opens a pipeline already made: brings it to PAUSED holding its first data. Open hands it the
  // playbin it makes for a file, and the file; tests of the waits hand it pipelines of their own.
  // On failure nothing is open.
  OpenResult OpenPipeline(ElementPtr pipeline, std::shared_ptr<MediaFile> file = nullptr);
  // Signs of progress that keep a wait going: every bus message, and what the streaming threads
  // report.
  ProgressMeter& Progress() { return *progress_; }

  bool Close() override;
  bool Play() override;
  bool Stop() override;
  bool Pause() override;
  bool Resume() override;
  bool Seek(std::int32_t ms) override;
  MediaMode Mode() override;
  std::int32_t Position() override;
  std::int32_t Length() override { return state_.length; }
  MediaTags Tags() override;
  std::optional<std::string> TakeFailure() override;

 private:
  // The open file's pipeline. The meter, the file, its length's scan, the watch and the stream
  // outlive it: the pipeline's streaming threads call into them until the pipeline is shut down,
  // which may end after this object does (see PipelineShutdown).
  struct Pipeline {
    Pipeline(ElementPtr made, std::shared_ptr<MediaFile> opened,
             std::shared_ptr<ProgressMeter> progress, const SoundIdentity& sound, bool measure);
    ~Pipeline();
    std::shared_ptr<ProgressMeter> progress;
    std::shared_ptr<MediaFile> file;
    ByteLength length;
    StreamWatch watch;
    ServerStream stream;
    ElementPtr element;
    BusPtr bus;
  };

  // All that is known of the open file; changed only by the commands and the bus's handlers.
  struct State {
    MediaMode mode = MediaMode::NotReady;  // NotReady until the open has prerolled
    std::optional<OpenResult> opened;      // the bus's answer to the open under way
    std::string warning;                   // names the cause of a generic error that follows
    std::int32_t position = 0;             // where the medium stands while it does not play
    bool atEnd = false;                    // playback ran to the end (or a seek went there)
    std::optional<std::string> failure;    // why reading failed, until taken
    bool readEnded = false;  // reading failed: this pipeline reads no further (see Reread)
    MediaTags tags;          // the first word of any stream on each
    // The sound server's stream was made while paused and has not sounded since (see Start).
    bool soundFresh = false;
    // The sound server went away while playing: the position holds until one takes a new stream.
    bool soundLost = false;
    std::chrono::steady_clock::time_point nextSoundTry{};
    // Learnt at open.
    const MediaFormat* format = &kAnyFormat;
    std::optional<SampleLayout> raw;  // where the samples lie, when they are played directly
    bool direct = false;        // the samples are played directly, past the container's parser
    std::int64_t offsetNs = 0;  // the position at the start, where a container's clock starts late
    std::int64_t durationNs = 0;  // the container's own, for seeks that need a stop
    std::int32_t length = 0;
  };

  ElementPtr MakePipeline(const std::string& path, const std::optional<SampleLayout>& raw,
                          std::string& why) const;
  void ShutDown(std::unique_ptr<Pipeline> pipeline);

  // The bus.
  bool CatchUp();
  void Take(GstMessage* message);
  void OnAsyncDone();
  void OnWarning(GstMessage* message);
  void OnError(GstMessage* message);
  bool OnSoundError(GstMessage* message);
  void OnEndOfStream();
  void OnRedirect();
  void OnTag(GstMessage* message);
  WaitEnd WaitFor(const std::function<bool()>& done);

  // The steps of the commands.
  OpenResult Preroll();
  OpenResult Learn(const MediaFormat* direct);
  bool Settle(bool untilReadFails = false);
  bool Hold(MediaMode to);
  bool Start();
  bool Reread();
  bool RenewSound();
  void RetrySound();
  bool HasVideo() const;
  void StopWhereItStands();
  bool SeekPipeline(std::int32_t target);
  bool ForgetKeptEnds();
  void UpdatePosition();
  GstElement* Element() const { return pipeline_->element.get(); }

  GstBackendOptions options_;
  // Before the pipeline, whose threads tick it until it is gone; shared with our reads of the
  // medium, which may outlive a wait given up.
  std::shared_ptr<ProgressMeter> progress_ = std::make_shared<ProgressMeter>();
  std::unique_ptr<Pipeline> pipeline_;
  State state_;
};
