/*
 * Hands the fields to the application's file chooser; a cancelled choice leaves them unchanged.
 */
#include "forms/OpenDialog.h"

bool TOpenDialog::Execute() {
  const auto choice =
      Owner().Application().Dialogs().ChooseFile({Title, Filter, FilterIndex, FileName});
  if (!choice) return false;
  FileName = choice->FileName;
  FilterIndex = choice->FilterIndex;
  return true;
}
