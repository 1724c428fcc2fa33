// The two procedures that open the dialog window: ShowDialog for every notice and question (and
// what "Yes" means for each question), AskYesNo for the question itself.
#pragma once

#include <cstdint>
#include <string>

namespace quonder {

class App;

// Records `kind` in DialogKind, then shows that notice or question modally and returns once the
// dialog has closed and the answer's action is done. A kind outside 1 to 6 shows nothing. "Yes" to
// dlgConfirmExit does not return: every window is unloaded and the program ends.
void ShowDialog(App& app, int32_t kind);

// Shows `text` with "Yes" and "No" and returns once one of them has been clicked; the answer is
// then in DialogAnswer.
void AskYesNo(App& app, const std::string& text);

} // namespace quonder
