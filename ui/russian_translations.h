#pragma once

namespace brisolt {

// Installs Qt's own Russian catalogue on the application, whatever the system's locale, so that
// Qt's dialogs speak the language of the window. Returns false, and leaves Qt speaking English,
// when the catalogue is not installed. REQUIRES: the application object exists.
bool installQtRussianTranslations();

}  // namespace brisolt
