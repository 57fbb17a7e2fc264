#pragma once
// Another program that reads the clipboard: a window of its own, which on Wayland must have the
// keyboard before the compositor offers it the clipboard.

namespace brisolt::testing {

inline constexpr const char* readClipboardArgument = "--read-clipboard";

// Shows a window, waits until it is active and the clipboard holds text (ten seconds at most),
// and prints that text. Exits with 0 when it read some.
int readClipboard(int argc, char* argv[]);

}  // namespace brisolt::testing
