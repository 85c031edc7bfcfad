#include "ui/Form1.h"

// Not built yet: bound, and does nothing until then.
void TForm1::Wav1Timer(TObject*) {}
