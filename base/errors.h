#pragma once
#include <stdexcept>
#include <string>

namespace brisolt {

// An error shown to the user with exactly this text (UTF-8).
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

// The messages of failures met in more than one place; each is shown as it stands, in every
// language of the window.
inline constexpr char streamReadError[] = "Stream read error";    // a file ends before its data
inline constexpr char streamWriteError[] = "Stream write error";  // a text's bytes were not all written
inline constexpr char failedToSaveStream[] = "Failed to Save Stream";  // the same, for the colour view's text

// Ends an operation without any message.
class SilentAbort : public std::exception {
public:
    const char* what() const noexcept override { return "silent abort"; }
};

}  // namespace brisolt
