/*
 * Runs soffice as a child process and judges success by the file it leaves in the output folder.
 * The HTML helper uses one temporary folder for both the output and the profile, then reads the
 * result back.
 */
#include "tests/support/libreoffice.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <gtest/gtest.h>

namespace brisolt::testing {

QString convertedByLibreOffice(const QString& file, const QString& format, const QString& into,
                               const QTemporaryDir& profileFolder)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) {
        ADD_FAILURE() << "soffice not found: install Debian's libreoffice-writer-nogui";
        return {};
    }
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // UserInstallation takes a URL, not a plain path. A profile of its own keeps the run apart
    // from the user's LibreOffice.
    const QString profile = QUrl::fromLocalFile(profileFolder.filePath(QStringLiteral("profile"))).toString();
    process.start(soffice, {QStringLiteral("-env:UserInstallation=") + profile, QStringLiteral("--headless"),
                            QStringLiteral("--convert-to"), format, QStringLiteral("--outdir"), into, file});
    if (!process.waitForFinished(240'000)) {
        process.kill();
        // Waits for the killed process to end before its output is read.
        process.waitForFinished();
        ADD_FAILURE() << "soffice did not finish within 4 minutes";
    }
    const QByteArray output = process.readAll();
    // Drops only the last extension: "a.b.odt" converted to "html" is looked for as "a.b.html".
    const QString converted = into + u'/' + QFileInfo(file).completeBaseName() + u'.' + format;
    if (!QFileInfo(converted).isFile()) {
        ADD_FAILURE() << "LibreOffice wrote no " << format.toStdString() << "; it said: " << output.toStdString();
        return {};
    }
    return converted;
}

QString htmlByLibreOffice(const QString& file, const QTemporaryDir& folder)
{
    const QString converted = convertedByLibreOffice(file, QStringLiteral("html"), folder.path(), folder);
    QFile html(converted);
    if (converted.isEmpty() || !html.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(html.readAll());
}

}  // namespace brisolt::testing
