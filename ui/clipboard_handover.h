#pragma once
#include <chrono>

namespace brisolt {

// Hands the clipboard the program owns to the desktop's clipboard manager, which keeps a copy of
// every format offered, so that what the user copied outlives a program that ends at once
// without its application object's own hand-over. Events other than the user's input run
// meanwhile, for the manager's requests to be answered. Waits at most `limit`, and not at all
// when the window system is not X11, the program owns no clipboard or no manager runs.
void handClipboardToManager(std::chrono::milliseconds limit);

}  // namespace brisolt
