// brisolt-convert against jp2a, and its black-and-white text against a plain loop over the
// decoded pixels that writes the same bytes. The pictures are made here: a smooth, photo-like
// gradient with noise (bench/photo_like.h), as BMP for the converter and PNG for jp2a.
#include "base/errors.h"
#include "bench/files_bench_main.h"
#include "bench/photo_like.h"
#include "bench/report.h"
#include "convert/conversion.h"
#include "engine/tone_ramp.h"
#include "pictures/image_pixels.h"
#include "platform/safe_save.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <cstdio>

using namespace brisolt;
using namespace brisolt::bench;

namespace {

constexpr int runs = 7;

// The fastest plain way to the same bytes: the integer lightness (the tone ramp's own function
// only where the sum ends in exactly one half), a band character per lightness, two a pixel.
QByteArray plainLoop(const QImage& picture)
{
    static constexpr char ramp[] = "@Oo. ";
    char band[256];
    for (int L = 0; L < 256; ++L)
        band[L] = ramp[L <= 60 ? 0 : L <= 100 ? 1 : L <= 140 ? 2 : L <= 190 ? 3 : 4];
    const int width = picture.width();
    const int height = picture.height();
    QByteArray bytes(qsizetype(width) * height * 2 + qsizetype(height) * 2, Qt::Uninitialized);
    char* out = bytes.data();
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb p = row[x];
            const unsigned sum = 299 * qRed(p) + 587 * qGreen(p) + 114 * qBlue(p);
            const unsigned L = sum % 1000 == 500 ? unsigned(lightnessOf(engineColour(p))) : (sum + 500) / 1000;
            out[0] = out[1] = band[L];
            out += 2;
        }
        *out++ = '\r';
        *out++ = '\n';
    }
    return bytes;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    std::FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), file);
    std::fclose(file);
}

// The whole program, started and waited for, as a user would run it.
double processSeconds(const QString& program, const QStringList& arguments)
{
    return bestSeconds(runs, [&] {
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start(program, arguments);
        if (!process.waitForFinished(600000) || process.exitCode() != 0)
            std::fprintf(stderr, "%s failed\n", qPrintable(program));
    });
}

QString figures(const char* ours, double ourSeconds, const char* theirs, double theirSeconds)
{
    return QString::asprintf("%s %.3f s, %s %.3f s", ours, ourSeconds, theirs, theirSeconds);
}

bool benchSize(int width, int height, const QString& folder, const QString& jp2a)
{
    const QString label = QStringLiteral("%1x%2").arg(width).arg(height);
    const QImage picture = photoLike(width, height);
    const QString bmp = QDir(folder).filePath(label + ".bmp");
    const QString png = QDir(folder).filePath(label + ".png");
    picture.save(bmp, "BMP");
    picture.save(png, "PNG");
    const QString ours = QDir(folder).filePath("ours.out");
    const QString theirs = QDir(folder).filePath("theirs.out");
    bool pass = true;

    // Over the decoded pixels, in this process: the bytes in memory, then also written to a file
    // (ours through QSaveFile, which syncs the file before renaming it into place; the loop's
    // with a plain fwrite).
    ConvertOptions options;
    QByteArray converted;
    QByteArray plain;
    // Each run starts with the last one's bytes released, so both get the same memory back.
    const double convertSeconds = bestSeconds(runs, [&] {
        converted.clear();
        converted = convertImage(picture, options, label);
    });
    const double plainSeconds = bestSeconds(runs, [&] {
        plain.clear();
        plain = plainLoop(picture);
    });
    if (converted != plain) {
        std::printf("converter and plain loop wrote different bytes at %s: FAIL\n", qPrintable(label));
        pass = false;
    }
    pass &= reportAtMost(("4 convert bw text " + label + " vs plain loop").toStdString(),
                         figures("converter", convertSeconds, "loop", plainSeconds).toStdString(),
                         convertSeconds / plainSeconds, 1.5);
    const double convertWriteSeconds = bestSeconds(runs, [&] {
        saveFile(ours, convertImage(picture, options, label), streamWriteError);
    });
    const double plainWriteSeconds = bestSeconds(runs, [&] { writeFile(theirs, plainLoop(picture)); });
    std::printf("%-44s %s  ratio %.2f (not a target)\n", ("  the same, file written " + label).toStdString().c_str(),
                qPrintable(figures("converter", convertWriteSeconds, "loop", plainWriteSeconds)),
                convertWriteSeconds / plainWriteSeconds);

    const double ourProcess = processSeconds(QStringLiteral(BRISOLT_CONVERT), {"-o", ours, bmp});
    if (jp2a.isEmpty()) {
        std::printf("jp2a not found: install Debian's jp2a to compare with it\n");
        return false;
    }
    const QString size = QStringLiteral("--size=%1x%2").arg(width).arg(height);
    const double jp2aProcess = processSeconds(jp2a, {size, "--output=" + theirs, png});
    pass &= reportAtMost(("4 convert bw text " + label + " vs jp2a").toStdString(),
                         figures("brisolt-convert", ourProcess, "jp2a", jp2aProcess).toStdString(),
                         ourProcess / jp2aProcess, 1.0);

    const double ourHtml = processSeconds(QStringLiteral(BRISOLT_CONVERT),
                                          {"--mode", "colour", "--format", "html", "-o", ours, bmp});
    const double jp2aHtml = processSeconds(jp2a, {size, "--colors", "--html", "--output=" + theirs, png});
    pass &= reportAtMost(("4 convert colour html " + label + " vs jp2a").toStdString(),
                         figures("brisolt-convert", ourHtml, "jp2a", jp2aHtml).toStdString(), ourHtml / jp2aHtml, 1.0);
    return pass;
}

}  // namespace

int main(int argc, char* argv[])
{
    return runInTemporaryFolder(argc, argv, [](const QString& folder) {
        const QString jp2a = QStandardPaths::findExecutable(QStringLiteral("jp2a"));
        bool pass = benchSize(1920, 1080, folder, jp2a);
        pass &= benchSize(4000, 3000, folder, jp2a);
        return pass;
    });
}
