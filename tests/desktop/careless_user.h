#pragma once
// A careless user: random keys, clicks and drags in the views, the window's buttons, tab switches
// and font sizes, as many as asked, from a seed that replays them. It runs in a process of its
// own, which prints every action before it makes it, so that whoever started it can show the
// last actions of a run that crashed.

namespace brisolt::testing {

inline constexpr const char* carelessUserArgument = "--careless-user";

// argv after the argument: the seed, the number of actions, and "owned" or "empty" for the
// clipboard at the start. Exits with 0 when the window still answers after the last action.
int carelessUser(int argc, char* argv[]);

}  // namespace brisolt::testing
