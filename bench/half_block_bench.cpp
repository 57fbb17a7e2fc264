// brisolt-convert's half-block colour art against its one-character-a-pixel art of the same
// picture in the same format, run as a program: half the characters, each with two colours,
// must cost no more time or memory. On pictures of a colour a pixel, the worst case: every cell
// a pair of colours of its own.
#include "bench/converter_run.h"
#include "bench/distinct_colours.h"
#include "bench/files_bench_main.h"

#include <QDir>

#include <vector>

using namespace brisolt::bench;

namespace {

// Pairs of runs, one of each in turn, so that both meet the machine's busy spells alike: the
// time's verdict rests on the median of the pairs' ratios.
constexpr int pairs = 7;
// No more than the art of a character a pixel, but for what two runs of one conversion differ
// by: the peaks of equal runs differ by a few hundred kilobytes.
constexpr double noiseBound = 1.02;

bool benchFormat(const QString& picture, const std::string& size, const QString& fileFormat, const QString& out)
{
    std::vector<double> timeRatios;
    ConverterRun perPixel{1e300, 0};
    ConverterRun halfBlocks{1e300, 0};
    for (int pair = 0; pair < pairs; ++pair) {
        const ConverterRun onePerPixel = runConverter({"--mode", "colour", "--format", fileFormat, "-o", out, picture});
        const ConverterRun oneInHalfBlocks =
            runConverter({"--mode", "colour", "--half-blocks", "--format", fileFormat, "-o", out, picture});
        timeRatios.push_back(oneInHalfBlocks.seconds / onePerPixel.seconds);
        keepBest(perPixel, onePerPixel);
        keepBest(halfBlocks, oneInHalfBlocks);
    }
    const Spread time = spreadOf(timeRatios);
    const std::string name = "convert colour " + fileFormat.toStdString() + " " + size + " half blocks";
    bool pass = reportAtMost(name + " time vs a character a pixel",
                             format("best half blocks %.3f s, a character a pixel %.3f s; pairs", halfBlocks.seconds,
                                    perPixel.seconds)
                                 + spreadText(time, timeRatios.size()),
                             time.median, noiseBound);
    pass &= reportAtMost(name + " peak vs a character a pixel",
                         format("half blocks %.1f MB, a character a pixel %.1f MB", halfBlocks.peakMegabytes,
                                perPixel.peakMegabytes),
                         halfBlocks.peakMegabytes / perPixel.peakMegabytes, noiseBound);
    return pass;
}

}  // namespace

int main(int argc, char* argv[])
{
    return runInTemporaryFolder(argc, argv, [](const QString& folder) {
        bool pass = true;
        for (const auto& [width, height] : {std::pair{640, 480}, std::pair{1920, 1080}}) {
            const std::string size = std::to_string(width) + "x" + std::to_string(height);
            const QString picture = QDir(folder).filePath(QString::fromStdString(size) + ".bmp");
            distinctColours(width, height).save(picture, "BMP");
            for (const char* format : {"rtf", "odt", "html", "ansi"})
                pass &= benchFormat(picture, size, QString::fromLatin1(format), QDir(folder).filePath("out"));
        }
        return pass;
    });
}
