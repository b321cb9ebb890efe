/*
 * Shows a notice through the progress sink, or in a message box when that is null.
 */
#include "builder/buildnotice.h"

#include "platform/dialogs.h"

namespace quenby {

void TellUser(IProgress* progress, const AnsiString& text) {
  if (progress)
    progress->SetText(text);
  else
    ShowMessage(text);
}

}  // namespace quenby
