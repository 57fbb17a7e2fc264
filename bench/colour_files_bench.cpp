// brisolt-convert's colour RTF and OpenDocument, run as a program on pictures of one distinct
// colour per pixel (the worst case of both: a colour's table entry or style, and a colour change,
// at every character): the RTF's time and the process's peak memory (its resident set's
// high-water mark) against its own colour HTML; the OpenDocument's time against zlib deflating
// the package's own XML at the package's level, the floor of any deflated package, and its peak
// against the HTML's.
#include "bench/converter_run.h"
#include "bench/distinct_colours.h"
#include "bench/files_bench_main.h"
#include "bench/report.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <vector>

using namespace brisolt::bench;

namespace {

// Rounds of one run of each format, so that both meet the machine's busy spells alike.
constexpr int rounds = 5;
// The level of deflate the converter's OpenDocument packages are written at.
constexpr int packageDeflateLevel = 1;

// The uncompressed bytes of every file of a zip package.
std::vector<QByteArray> filesInPackage(const QString& path)
{
    std::vector<QByteArray> files;
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (archive == nullptr)
        return files;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        if (zip_stat_index(archive, zip_uint64_t(i), 0, &stat) != 0)
            continue;
        zip_file_t* file = zip_fopen_index(archive, zip_uint64_t(i), 0);
        if (file == nullptr)
            continue;
        QByteArray bytes(qsizetype(stat.size), Qt::Uninitialized);
        zip_fread(file, bytes.data(), stat.size);
        zip_fclose(file);
        files.push_back(std::move(bytes));
    }
    zip_close(archive);
    return files;
}

// The time zlib takes to deflate the files one after another, as a zip package holds them (raw
// deflate) at the level the converter's packages use, into memory.
double deflateSeconds(const std::vector<QByteArray>& files, int level)
{
    // The output's pages are touched before the clock starts, as a package's file already is.
    qsizetype largest = 0;
    for (const QByteArray& file : files)
        largest = std::max(largest, file.size());
    std::vector<unsigned char> out(std::size_t(largest) + std::size_t(largest) / 1000 + 1024);
    const auto start = WallClock::now();
    for (const QByteArray& file : files) {
        z_stream stream{};
        deflateInit2(&stream, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(file.constData()));
        stream.avail_in = uInt(file.size());
        stream.next_out = out.data();
        stream.avail_out = uInt(out.size());
        deflate(&stream, Z_FINISH);
        deflateEnd(&stream);
    }
    return secondsSince(start);
}

// The OpenDocument conversion of one size: its best time, its package and the package's size.
struct OdtRun {
    std::string size;
    double seconds;
    QString package;
    double megabytes;
};

// The converter's runs on one size; its OpenDocument package is kept for deflateAgainst(). The
// package's XML is read and deflated only once every conversion has run: a spawned child starts
// with this process's peak as its own.
bool benchSize(int width, int height, const QString& folder, std::vector<OdtRun>& odtRuns)
{
    const QString label = QStringLiteral("%1x%2").arg(width).arg(height);
    const QString bmp = QDir(folder).filePath(label + ".bmp");
    distinctColours(width, height).save(bmp, "BMP");
    const QString out = QDir(folder).filePath("out");
    ConverterRun html{1e300, 0};
    ConverterRun rtf{1e300, 0};
    ConverterRun odt{1e300, 0};
    double rtfMegabytes = 0;
    double odtMegabytes = 0;
    const QString package = QDir(folder).filePath(label + ".odt");
    for (int round = 0; round < rounds; ++round) {
        keepBest(html, runConverter({"--mode", "colour", "--format", "html", "-o", out, bmp}));
        keepBest(rtf, runConverter({"--mode", "colour", "--format", "rtf", "-o", out, bmp}));
        rtfMegabytes = QFileInfo(out).size() / 1e6;
        keepBest(odt, runConverter({"--mode", "colour", "--format", "odt", "-o", package, bmp}));
        odtMegabytes = QFileInfo(package).size() / 1e6;
    }

    const std::string size = label.toStdString();
    bool pass = reportAtMost("convert colour rtf " + size + " time vs html",
                             format("rtf %.3f s (%.0f MB file), html %.3f s", rtf.seconds, rtfMegabytes, html.seconds),
                             rtf.seconds / html.seconds, 1.5);
    pass &= reportAtMost("convert colour rtf " + size + " peak vs html",
                         format("rtf %.1f MB, html %.1f MB", rtf.peakMegabytes, html.peakMegabytes),
                         rtf.peakMegabytes / html.peakMegabytes, 2.0);
    pass &= reportAtMost("convert colour rtf " + size + " peak vs 64 MB", format("rtf %.1f MB", rtf.peakMegabytes),
                         rtf.peakMegabytes / 64, 1.0);
    odtRuns.push_back({size, odt.seconds, package, odtMegabytes});
    pass &= reportAtMost("convert colour odt " + size + " peak vs html",
                         format("odt %.1f MB, html %.1f MB", odt.peakMegabytes, html.peakMegabytes),
                         odt.peakMegabytes / html.peakMegabytes, 2.0);
    return pass;
}

}  // namespace

int main(int argc, char* argv[])
{
    return runInTemporaryFolder(argc, argv, [](const QString& folder) {
        std::vector<OdtRun> odtRuns;
        bool pass = benchSize(640, 480, folder, odtRuns);
        pass &= benchSize(1920, 1080, folder, odtRuns);
        for (const OdtRun& odt : odtRuns) {
            const std::vector<QByteArray> files = filesInPackage(odt.package);
            double xmlMegabytes = 0;
            for (const QByteArray& file : files)
                xmlMegabytes += file.size() / 1e6;
            double deflating = 1e300;
            for (int round = 0; round < rounds; ++round)
                deflating = std::min(deflating, deflateSeconds(files, packageDeflateLevel));
            pass &= reportAtMost("convert colour odt " + odt.size + " time vs zlib deflating its XML",
                                 format("odt %.3f s (%.0f MB file), zlib level %d on its %.0f MB of XML %.3f s",
                                        odt.seconds, odt.megabytes, packageDeflateLevel, xmlMegabytes, deflating),
                                 odt.seconds / deflating, 1.2);
        }
        return pass;
    });
}
