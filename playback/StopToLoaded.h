#pragma once

class TForm1;

// The stop command's steps, which the progress tick also takes at the end of the medium: stop,
// rewind, and back to the loaded eyes. Timer2, the bar and PauseCount are left as they are.
void StopToLoaded(TForm1& form);
