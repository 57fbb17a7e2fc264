#pragma once
// A run of the window that copies art and then ends through its exit button in the middle of a
// render: a program of its own, since the exit ends the process.

namespace brisolt::testing {

inline constexpr const char* copyArtThenExitArgument = "--copy-art-then-exit";

// Exits with 0 from inside the exit button; any other status means the program went on.
int copyArtThenExit(int argc, char* argv[]);

}  // namespace brisolt::testing
