#include "ui/Form1.h"

// Not built yet: bound, and does nothing until then.
void TForm1::SpeedButton1Click(TObject*) {}
void TForm1::SpeedButton2Click(TObject*) {}
void TForm1::SpeedButton8Click(TObject*) {}
void TForm1::FormClose(TObject*, TCloseAction&) {}
