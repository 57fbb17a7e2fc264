#pragma once
// A copy of a window test program started in an environment of a test's choosing reports the
// language its window speaks there: the language chosen, the caption of the colour tab's open
// button, and Qt's own open-dialog button, a line each.

namespace brisolt::testing {

inline constexpr char windowLanguageProbeArgument[] = "--print-window-language";

// Runs with the user's language, as the program does. REQUIRES: the application object exists.
int printWindowLanguage();

}  // namespace brisolt::testing
