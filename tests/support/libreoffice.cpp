#include "tests/support/libreoffice.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <gtest/gtest.h>

namespace brisolt::testing {

QString htmlByLibreOffice(const QString& file, const QTemporaryDir& folder)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) {
        ADD_FAILURE() << "soffice not found: install Debian's libreoffice-writer-nogui";
        return {};
    }
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    const QString profile = QUrl::fromLocalFile(folder.filePath(QStringLiteral("profile"))).toString();
    process.start(soffice, {QStringLiteral("-env:UserInstallation=") + profile, QStringLiteral("--headless"),
                            QStringLiteral("--convert-to"), QStringLiteral("html"), QStringLiteral("--outdir"),
                            folder.path(), file});
    if (!process.waitForFinished(240'000)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << "soffice did not finish within 4 minutes";
    }
    const QByteArray output = process.readAll();

    QFile html(folder.filePath(QFileInfo(file).completeBaseName() + QStringLiteral(".html")));
    if (!html.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "LibreOffice wrote no HTML; it said: " << output.toStdString();
        return {};
    }
    return QString::fromUtf8(html.readAll());
}

}  // namespace brisolt::testing
