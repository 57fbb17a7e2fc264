#include "ui/window_language.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace brisolt {
namespace {

// Where the build puts the window's catalogues, one brisolt_<language>.qm each.
const QString catalogueFolder = QStringLiteral(":/i18n");
const QString designLanguage = QStringLiteral("ru");

// The translators installed on the application, replaced on each change of language.
struct InstalledTranslators {
    std::unique_ptr<QTranslator> window;
    std::unique_ptr<QTranslator> qt;
};

InstalledTranslators& installed()
{
    static InstalledTranslators translators;
    return translators;
}

QString languageCode(const QLocale& locale)
{
    // "en" of en_GB; the C locale has none a catalogue is named by.
    return locale.language() == QLocale::C ? QString() : locale.name().section(u'_', 0, 0);
}

std::unique_ptr<QTranslator> loaded(const QString& fileName, const QString& folder)
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(fileName, folder))
        return nullptr;
    return translator;
}

}  // namespace

QStringList windowLanguages()
{
    QStringList languages{designLanguage};
    const QStringList files = QDir(catalogueFolder).entryList({QStringLiteral("brisolt_*.qm")}, QDir::Files);
    for (const QString& file : files)
        languages << file.section(u'_', 1).section(u'.', 0, 0);
    languages.sort();
    return languages;
}

QString windowLanguageFor(const QStringList& preferred)
{
    const QStringList available = windowLanguages();
    for (const QString& name : preferred) {
        const QString language = languageCode(QLocale(name));
        if (available.contains(language))
            return language;
    }
    return designLanguage;
}

bool useWindowLanguage(const QString& language)
{
    InstalledTranslators& translators = installed();
    for (std::unique_ptr<QTranslator>* translator : {&translators.window, &translators.qt}) {
        if (*translator)
            QCoreApplication::removeTranslator(translator->get());
        translator->reset();
    }
    // The window's texts are written in its design language, and Qt's in English: each needs a
    // catalogue only for the others.
    if (language != designLanguage)
        translators.window = loaded(QStringLiteral("brisolt_") + language, catalogueFolder);
    if (language != u"en") {
        // "qtbase" holds the texts of Qt's widgets and dialogs, all the window shows.
        translators.qt = loaded(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    }
    for (std::unique_ptr<QTranslator>* translator : {&translators.window, &translators.qt}) {
        if (*translator)
            QCoreApplication::installTranslator(translator->get());
    }
    return (language == designLanguage || translators.window) && (language == u"en" || translators.qt);
}

bool useUsersWindowLanguage()
{
    return useWindowLanguage(windowLanguageFor(QLocale::system().uiLanguages()));
}

}  // namespace brisolt
