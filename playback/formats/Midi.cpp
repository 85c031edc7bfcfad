#include "playback/formats/Midi.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "playback/DeviceWords.h"

namespace {

// The parser's own 32-bit counts, wraps included.
using U32 = std::uint32_t;

// No song the parser can finish takes more than one step per byte of it in each of its two walks.
constexpr std::uint64_t kStepsPerByte = 8;
constexpr std::uint64_t kSpareSteps = 1 << 20;

struct Track {
  std::uint64_t start;  // where its bytes begin in the buffer
  U32 size;
  U32 offset = 0;
  std::uint64_t pulse = 0;
  bool eot = false;
  unsigned char running = 0xFF;
};

enum class Flow { Ok, Error };

// Follows the parser step by step; every read it would make goes through At or Span.
class Walker {
 public:
  Walker(const unsigned char* bytes, U32 size) : bytes_(bytes), size_(size) {}

  MidiWalk Run() {
    if (Song()) Play();
    if (past_) return MidiWalk::PastEnd;
    return endless_ ? MidiWalk::Endless : MidiWalk::Inside;
  }

 private:
  bool Stopped() const { return past_ || endless_; }

  unsigned char At(std::uint64_t at) {
    if (at < size_) return bytes_[at];
    past_ = true;
    return 0;
  }

  void Span(std::uint64_t at, std::uint64_t count) {
    if (count > 0 && (at >= size_ || count > size_ - at)) past_ = true;
  }

  U32 Big(std::uint64_t at, int width) {
    U32 v = 0;
    for (int k = 0; k < width; ++k) v = (v << 8) | At(at + k);
    return v;
  }

  U32 Little32(std::uint64_t at) {
    U32 v = 0;
    for (int k = 3; k >= 0; --k) v = (v << 8) | At(at + k);
    return v;
  }

  // g_strndup's strncpy: up to the first NUL, or count bytes.
  void Text(std::uint64_t at, U32 count) {
    if (count == 0) return;
    if (at >= size_) {
      past_ = true;
      return;
    }
    const std::uint64_t held = size_ - at;
    const std::uint64_t looked = count < held ? count : held;
    if (!std::memchr(bytes_ + at, 0, looked) && count > held) past_ = true;
  }

  // The parser checks only that some bytes are left, then reads up to four of them.
  U32 VarLen(std::uint64_t at, U32 size, std::int32_t& value) {
    if (size == 0) return 0;
    std::int32_t v = 0;
    for (U32 i = 0; i < 4; ++i) {
      const unsigned char b = At(at + i);
      if (past_) return 0;
      v = (v << 7) | (b & 0x7F);
      if ((b & 0x80) == 0) {
        value = v;
        return i + 1;
      }
    }
    return 0;
  }

  void UpdatePosition(Track& t) {
    std::int32_t delta = 0;
    const U32 used = t.offset >= t.size ? 0 : VarLen(t.start + t.offset, t.size - t.offset, delta);
    if (used == 0) {
      t.eot = true;
      return;
    }
    t.pulse += static_cast<std::uint64_t>(delta);
    t.offset += used;
  }

  void Reset(Track& t) {
    t.offset = 0;
    t.pulse = 0;
    t.eot = false;
    t.running = 0xFF;
    UpdatePosition(t);
  }

  // The length is checked against what is left of the track, which wraps once the walk is past it.
  Flow Meta(Track& t) {
    t.offset += 1;
    const std::uint64_t at = t.start + t.offset;
    U32 size = t.size - t.offset;
    if (size < 1) return Flow::Error;
    const unsigned char type = At(at);
    std::int32_t length = 0;
    const U32 used = VarLen(at + 1, size - 1, length);
    if (used == 0) return Flow::Error;
    const std::uint64_t data = at + used + 1;
    size -= used + 1;
    if (size < static_cast<U32>(length)) return Flow::Error;
    Text(data, static_cast<U32>(length));
    if (type == 0x51) Span(data, 3);  // the tempo, whatever the length says
    t.offset += used + static_cast<U32>(length) + 1;
    return Flow::Ok;
  }

  Flow Sysex(Track& t, bool play) {
    t.offset += 1;
    const std::uint64_t at = t.start + t.offset;
    U32 size = t.size - t.offset;
    std::int32_t length = 0;
    const U32 used = VarLen(at, size, length);
    if (used == 0) return Flow::Error;
    size -= used;
    if (size < static_cast<U32>(length)) return Flow::Error;
    if (play) Span(at + used, static_cast<U32>(length));
    t.offset += used + static_cast<U32>(length);
    return Flow::Ok;
  }

  // One event and the delta time after it; play is true when the event's bytes are sent on.
  Flow Next(Track& t, bool play) {
    if (++steps_ > budget_) endless_ = true;
    const std::uint64_t at = t.start + t.offset;
    const unsigned char status = At(at);
    if (Stopped()) return Flow::Error;
    const unsigned char event = (status & 0x80) ? status : (t.running & 0x80) ? t.running : 0;
    U32 length = 0;
    Flow flow = Flow::Ok;
    switch (event & 0xF0) {
      case 0xF0:
        if (event == 0xFF)
          flow = Meta(t);
        else if (event == 0xF0 || event == 0xF7)
          flow = Sysex(t, play);
        else
          return Flow::Error;  // no length to skip it by
        break;
      case 0xC0:
      case 0xD0:
        length = 1;
        break;
      case 0x80:
      case 0x90:
      case 0xA0:
      case 0xB0:
      case 0xE0:
        length = 2;
        break;
      default:
        return Flow::Error;
    }
    if (length > 0) {
      // With running status the parser sends one byte more than the event holds.
      if (status & 0x80) {
        if (play) Span(at + 1, length);
        t.offset += length + 1;
      } else {
        if (play) Span(at, length + 1);
        t.offset += length;
      }
    }
    if (flow == Flow::Ok) {
      if (event < 0xF8) t.running = event;
      UpdatePosition(t);
    }
    return flow;
  }

  bool Header(std::uint64_t at) {
    const U32 format = Big(at, 2);
    if (past_ || format > 1) return false;
    const U32 tracks = Big(at + 2, 2);
    if (past_ || (tracks > 1 && format == 0)) return false;
    const U32 division = Big(at + 4, 2);
    if (past_ || (division & 0x8000)) return false;
    tracksWanted_ = tracks;
    return true;
  }

  // Measuring a track walks it to its end, ignoring errors: one that moves nothing never ends.
  void MeasureTrack(std::uint64_t start, U32 size) {
    if (tracks_.size() >= tracksWanted_) return;
    Track t{start, size};
    Reset(t);
    while (!t.eot && !Stopped()) {
      const U32 before = t.offset;
      if (Next(t, false) == Flow::Error && t.offset == before && !Stopped()) endless_ = true;
    }
    Reset(t);
    tracks_.push_back(t);
  }

  U32 Chunk(std::uint64_t at, U32 size) {
    if (size < 8) return 0;
    const U32 length = Big(at + 4, 4);
    Span(at, 8);
    if (past_ || size < length + 8) return 0;
    if (std::memcmp(bytes_ + at, "MThd", 4) == 0) {
      if (!Header(at + 8)) return 0;
    } else if (std::memcmp(bytes_ + at, "MTrk", 4) == 0) {
      MeasureTrack(at + 8, length);
    }
    return length + 8;
  }

  // Where the song's chunks lie: the whole buffer, or a RIFF RMID's data chunk. The RIFF walk
  // trusts the RIFF size and counts only the chunks' headers in the offset it hands on.
  bool Locate(U32& offset, U32& length) {
    if (size_ < 8) return false;
    if (std::memcmp(bytes_, "RIFF", 4) != 0) {
      offset = 0;
      length = size_;
      return true;
    }
    if (size_ < 12 || std::memcmp(bytes_ + 8, "RMID", 4) != 0) return false;
    U32 riff = Little32(4);
    if (size_ < riff) return false;
    std::uint64_t at = 12;
    offset = 12;
    while (true) {
      if (riff < 8) return false;
      Span(at, 8);
      if (past_) return false;
      const bool data = std::memcmp(bytes_ + at, "data", 4) == 0;
      const U32 chunk = Little32(at + 4);
      riff -= 8;
      if (riff < chunk) return false;
      at += 8;
      offset += 8;
      riff -= chunk;
      if (data) {
        length = chunk;
        return true;
      }
      at += chunk;
    }
  }

  bool Song() {
    U32 offset = 0;
    U32 length = 0;
    if (!Locate(offset, length)) return false;
    budget_ = kStepsPerByte * length + kSpareSteps;
    while (length > 0) {
      const U32 used = Chunk(offset, length);
      if (used == 0 || Stopped()) return false;
      offset += used;
      length -= used;
    }
    return true;
  }

  // Playing takes the tracks' events in time order and stops at the first error.
  void Play() {
    std::uint64_t pulse = 0;
    while (true) {
      std::uint64_t next = std::numeric_limits<std::uint64_t>::max();
      for (Track& t : tracks_) {
        while (!t.eot && t.pulse == pulse)
          if (Next(t, true) == Flow::Error || Stopped()) return;
        if (!t.eot && t.pulse < next) next = t.pulse;
      }
      if (next == std::numeric_limits<std::uint64_t>::max()) return;
      pulse = next;
    }
  }

  const unsigned char* bytes_;
  U32 size_;
  std::uint64_t budget_ = 0;
  std::uint64_t steps_ = 0;
  std::vector<Track> tracks_;
  U32 tracksWanted_ = 0;
  bool past_ = false;
  bool endless_ = false;
};

}  // namespace

MidiWalk WalkMidi(const unsigned char* bytes, std::size_t size) {
  // The parser keeps the size of the whole file in 32 bits and takes only that many bytes.
  return Walker(bytes, static_cast<U32>(size)).Run();
}

MidiWalk WalkMidiWithin(const unsigned char* bytes, std::size_t size, std::size_t held) {
  MidiWalk worst = MidiWalk::Inside;
  for (std::size_t at = 0; held <= size && at <= size - held; ++at) {
    const unsigned char* song = bytes + at;
    const bool smf = held >= 4 && std::memcmp(song, "MThd", 4) == 0;
    const bool rmid =
        held >= 12 && std::memcmp(song, "RIFF", 4) == 0 && std::memcmp(song + 8, "RMID", 4) == 0;
    if (!smf && !rmid) continue;
    const MidiWalk walk = WalkMidi(song, held);
    if (walk == MidiWalk::PastEnd) return walk;
    if (walk == MidiWalk::Endless) worst = walk;
  }
  return worst;
}

// The parser takes the file's size in 32 bits, and as many of its bytes; behind tag readers only
// what lies between the tags.
const char* Midi::Refusal(MediaFile& file, std::optional<std::size_t> held) const {
  const std::string bytes = file.Head(static_cast<U32>(file.Size()));
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  switch (held ? WalkMidiWithin(data, bytes.size(), *held) : WalkMidi(data, bytes.size())) {
    case MidiWalk::PastEnd:
      return kMidiPastEnd;
    case MidiWalk::Endless:
      return kMidiEndless;
    case MidiWalk::Inside:
      break;
  }
  return nullptr;
}
