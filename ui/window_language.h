#pragma once
// The window's language: the first of the user's preferred languages that the window has a
// catalogue for, or Russian, the language it was designed in. Qt's own dialogs speak it too.
#include <QString>
#include <QStringList>

namespace brisolt {

// The languages the window speaks: Russian, in which its texts are written, and those its
// catalogues are built for ("en"...); sorted.
QStringList windowLanguages();

// The language the window speaks for a user who prefers these languages, most preferred first,
// as QLocale::uiLanguages() lists them ("en-GB", "de", "C"...): the first whose language has a
// catalogue, else Russian. The C and POSIX locales name no language and so get Russian.
QString windowLanguageFor(const QStringList& preferred);

// Has the application speak the language: the window's catalogue and Qt's own for its widgets
// and dialogs, in place of those a previous call installed. Windows built afterwards use it.
// Returns false when a catalogue could not be loaded (Qt's, when its translations are not
// installed): the texts it lacks stay in English. REQUIRES: the application object exists.
bool useWindowLanguage(const QString& language);

// useWindowLanguage(windowLanguageFor(the system locale's preferred languages)).
bool useUsersWindowLanguage();

}  // namespace brisolt
