#pragma once
// The contrast of every enabled control's text against its background, read from the X server's
// pixels of the shown window, in a process of its own so that it can start under any desktop look
// (QT_QPA_PLATFORMTHEME, GTK_THEME).

namespace brisolt::testing {

inline constexpr const char* textContrastArgument = "--text-contrast";

// Prints "look <window colour of the desktop's palette> <the application's font>", then one line
// a control: "<object name> <contrast ratio>", for both tabs. Exits with 0 when it could measure.
int printTextContrast(int argc, char* argv[]);

}  // namespace brisolt::testing
