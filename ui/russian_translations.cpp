#include "ui/russian_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace brisolt {

bool installQtRussianTranslations()
{
    // "qtbase" holds the texts of Qt's widgets and dialogs, all the window shows; "qt_ru" only
    // names it together with the catalogue of a module the program does not use.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

}  // namespace brisolt
