// brisolt-convert's half-block colour art against its one-character-a-pixel art of the same
// picture in the same format, run as a program: half the characters, each with two colours,
// must cost no more time or memory. On pictures of a colour a pixel, the worst case for the
// writers: every cell a pair of colours of its own; and on a photo-like picture, whose cells
// are mostly pairs of their own too, but whose colours and backgrounds come back.
#include "bench/converter_run.h"
#include "bench/distinct_colours.h"
#include "bench/files_bench_main.h"
#include "bench/photo_like.h"

#include <QDir>

#include <vector>

using namespace brisolt::bench;

namespace {

// Pairs of runs, one of each in turn, so that both meet the machine's busy spells alike: the
// verdicts rest on the median of the pairs' ratios. A peak is also the machine's: the
// OpenDocument writer deflates its blocks on every core, and how many wait in flight (up to a
// megabyte each) depends on how fast the XML comes against how fast the cores take it.
constexpr int pairs = 7;
// No more than the art of a character a pixel, but for what two runs of one conversion differ
// by: the peaks of equal runs differ by a few hundred kilobytes.
constexpr double noiseBound = 1.02;

bool benchFormat(const QString& picture, const std::string& pictureName, const QString& fileFormat, const QString& out)
{
    std::vector<double> timeRatios;
    std::vector<double> peakRatios;
    ConverterRun perPixel{1e300, 0};
    ConverterRun halfBlocks{1e300, 0};
    for (int pair = 0; pair < pairs; ++pair) {
        const ConverterRun onePerPixel = runConverter({"--mode", "colour", "--format", fileFormat, "-o", out, picture});
        const ConverterRun oneInHalfBlocks =
            runConverter({"--mode", "colour", "--half-blocks", "--format", fileFormat, "-o", out, picture});
        timeRatios.push_back(oneInHalfBlocks.seconds / onePerPixel.seconds);
        peakRatios.push_back(oneInHalfBlocks.peakMegabytes / onePerPixel.peakMegabytes);
        keepBest(perPixel, onePerPixel);
        keepBest(halfBlocks, oneInHalfBlocks);
    }
    const Spread time = spreadOf(timeRatios);
    const Spread peak = spreadOf(peakRatios);
    const std::string name = "convert colour " + fileFormat.toStdString() + " " + pictureName + " half blocks";
    bool pass = reportAtMost(name + " time vs a character a pixel",
                             format("best half blocks %.3f s, a character a pixel %.3f s; pairs", halfBlocks.seconds,
                                    perPixel.seconds)
                                 + spreadText(time, timeRatios.size()),
                             time.median, noiseBound);
    pass &= reportAtMost(name + " peak vs a character a pixel",
                         format("largest half blocks %.1f MB, a character a pixel %.1f MB; pairs",
                                halfBlocks.peakMegabytes, perPixel.peakMegabytes)
                             + spreadText(peak, peakRatios.size()),
                         peak.median, noiseBound);
    return pass;
}

}  // namespace

int main(int argc, char* argv[])
{
    return runInTemporaryFolder(argc, argv, [](const QString& folder) {
        bool pass = true;
        struct Picture {
            std::string name;
            QImage pixels;
        };
        const Picture pictures[] = {{"640x480", distinctColours(640, 480)},
                                    {"1920x1080", distinctColours(1920, 1080)},
                                    {"1920x1080 photo-like", photoLike(1920, 1080)},
                                    {"4000x3000 photo-like", photoLike(4000, 3000)}};
        for (const Picture& picture : pictures) {
            const QString file = QDir(folder).filePath(QString::fromStdString(picture.name) + ".bmp");
            picture.pixels.save(file, "BMP");
            for (const char* format : {"rtf", "odt", "html", "ansi"})
                pass &= benchFormat(file, picture.name, QString::fromLatin1(format), QDir(folder).filePath("out"));
        }
        return pass;
    });
}
