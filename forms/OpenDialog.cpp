#include "forms/OpenDialog.h"

#include "forms/Application.h"
#include "forms/Form.h"

TOpenDialog::TOpenDialog(TForm& owner) : owner_(owner) {}

bool TOpenDialog::Execute() {
  const auto choice =
      owner_.Application().Dialogs().ChooseFile({Title, Filter, FilterIndex, FileName});
  if (!choice) return false;
  FileName = choice->FileName;
  FilterIndex = choice->FilterIndex;
  return true;
}
