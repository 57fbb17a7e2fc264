#pragma once
#include <stdexcept>
#include <string>

namespace brisolt {

// An error shown to the user with exactly this text (UTF-8).
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

// Ends an operation without any message.
class SilentAbort : public std::exception {
public:
    const char* what() const noexcept override { return "silent abort"; }
};

}  // namespace brisolt
