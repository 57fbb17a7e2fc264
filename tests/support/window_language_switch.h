#pragma once
// Has the application speak a language for a test's lifetime, then the Russian the tests' windows
// speak by default.
#include "ui/window_language.h"

#include <QString>

namespace brisolt::testing {

class WindowLanguageSwitch {
public:
    explicit WindowLanguageSwitch(const QString& language) : loaded_(useWindowLanguage(language)) {}
    ~WindowLanguageSwitch() { useWindowLanguage(QStringLiteral("ru")); }
    WindowLanguageSwitch(const WindowLanguageSwitch&) = delete;
    WindowLanguageSwitch& operator=(const WindowLanguageSwitch&) = delete;

    // Whether its catalogues, the window's and Qt's, were found.
    bool loaded() const { return loaded_; }

private:
    bool loaded_;
};

}  // namespace brisolt::testing
