// How long LibreOffice takes to open the colour art brisolt-convert writes as OpenDocument, with
// thousands of colours as a photo gives, against the same art in one colour. Each opening is a
// headless conversion to HTML in one warmed-up profile, checked by its output file.
#include "bench/files_bench_main.h"
#include "bench/report.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <cstdint>

using namespace brisolt::bench;

namespace {

constexpr int rounds = 3;

// A colour a pixel, all different: multiplying by an odd number is one-to-one modulo 2^24.
QImage art(int width, int height, bool oneColour)
{
    QImage picture(width, height, QImage::Format_RGB32);
    std::uint32_t index = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, 0xFF000000 | (oneColour ? 0x336699 : (index++ * 2654435761u) & 0xFFFFFF));
    }
    return picture;
}

bool run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(600'000)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

class LibreOffice {
public:
    explicit LibreOffice(const QString& folder)
        : program_(QStandardPaths::findExecutable(QStringLiteral("soffice"))), folder_(folder),
          profile_(QUrl::fromLocalFile(QDir(folder).filePath(QStringLiteral("profile"))).toString())
    {
    }
    bool found() const { return !program_.isEmpty(); }

    // The seconds an opening took, or nothing if LibreOffice wrote no HTML.
    std::optional<double> open(const QString& document)
    {
        const QString html = QDir(folder_).filePath(QFileInfo(document).completeBaseName() + ".html");
        QFile::remove(html);
        const auto start = WallClock::now();
        run(program_, {QStringLiteral("-env:UserInstallation=") + profile_, QStringLiteral("--headless"),
                       QStringLiteral("--convert-to"), QStringLiteral("html"), QStringLiteral("--outdir"), folder_,
                       document});
        const double seconds = secondsSince(start);
        if (!QFile::exists(html))
            return std::nullopt;
        return seconds;
    }

private:
    QString program_;
    QString folder_;
    QString profile_;
};

// False when LibreOffice is missing or fails, as when the target is missed.
bool libreOfficeOpensArt(const QString& folder)
{
    LibreOffice office(folder);
    if (!office.found()) {
        std::printf("soffice not found: install Debian's libreoffice-writer-nogui\n");
        return false;
    }
    const int width = 120;
    const int height = 90;
    QString documents[2];
    for (const bool oneColour : {false, true}) {
        const QString name = oneColour ? QStringLiteral("one-colour") : QStringLiteral("colours");
        const QString picture = QDir(folder).filePath(name + ".bmp");
        documents[oneColour] = QDir(folder).filePath(name + ".odt");
        art(width, height, oneColour).save(picture, "BMP");
        if (!run(BRISOLT_CONVERT, {"--mode", "colour", "--format", "odt", "-o", documents[oneColour], picture})) {
            std::printf("brisolt-convert failed\n");
            return false;
        }
    }
    office.open(documents[1]);  // makes the profile, which costs the first opening alone

    double best[2] = {1e300, 1e300};
    for (int round = 0; round < rounds; ++round) {
        for (const int which : {0, 1}) {
            const std::optional<double> seconds = office.open(documents[which]);
            if (!seconds) {
                std::printf("LibreOffice could not open %s\n", qPrintable(documents[which]));
                return false;
            }
            best[which] = std::min(best[which], *seconds);
        }
    }
    return reportAtMost(format("libreoffice opens odt %dx%d", width, height),
                        format("%d colours %.1f s, one colour %.1f s", width * height, best[0], best[1]),
                        best[0] / best[1], 2.0);
}

}  // namespace

int main(int argc, char* argv[])
{
    return runInTemporaryFolder(argc, argv, libreOfficeOpensArt);
}
