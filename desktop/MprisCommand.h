#pragma once

class TForm1;
class TSpeedButton;

// The media controls' transport commands.
enum class MprisCommand { Play, Pause, PlayPause, Stop, Quit };

// The button whose click does what the command means in the state the eyes show, or nullptr when
// no button does: Play while playing does not restart, Pause while paused does not resume.
TSpeedButton* ButtonFor(TForm1& form, MprisCommand command);
