#include "ui/Form1.h"

// Not built yet: bound, and does nothing until then.
void TForm1::Timer1Timer(TObject*) {}
