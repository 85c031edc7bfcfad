#include "ui/Form1.h"

// Not built yet: bound, and does nothing until then.
void TForm1::SpeedButton3Click(TObject*) {}
void TForm1::SpeedButton4Click(TObject*) {}
void TForm1::SpeedButton5Click(TObject*) {}
void TForm1::SpeedButton6Click(TObject*) {}
void TForm1::SpeedButton7Click(TObject*) {}
void TForm1::SpeedButton9Click(TObject*) {}
