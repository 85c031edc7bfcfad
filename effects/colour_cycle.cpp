#include "ui/Form1.h"

// Not built yet: bound, and does nothing until then.
void TForm1::SpeedButton10Click(TObject*) {}
