#include "convert/conversion.h"

#include "convert/black_and_white_runs.h"
#include "convert/colour_runs.h"
#include "convert/half_block_runs.h"
#include "base/errors.h"
#include "pictures/picture_file.h"

namespace brisolt {
namespace {

// Renders the picture in the mode asked for, as the runs the format's writer walks: each walk
// over their text renders the picture again; the RTF and OpenDocument writers walk the colours
// for their tables, which renders nothing.
void writeConversion(const QImage& picture, const ConvertOptions& options, const QString& title, const ByteSink& write,
                     const ProgressReport& progress)
{
    const OutputFormat& format = *options.format;
    const WriteTarget target{write, streamWriteError,
                             {title, options.fontSize, options.halfBlocks ? PageText::halfBlocks : PageText::art}};
    if (options.mode == ConvertOptions::Mode::blackAndWhite) {
        const int rows = picture.height();
        const RowDone rowDone = [&](int row) {
            if (row % 64 == 0)
                progress(double(row) / rows);
        };
        format.write(RenderedBlackAndWhiteRuns(picture, options.ramp, progress ? rowDone : RowDone()), target);
        return;
    }
    const PixelProgress pixelsDone = [&](std::int64_t done, std::int64_t total) { progress(double(done) / total); };
    const PixelProgress report = progress ? pixelsDone : PixelProgress();
    if (options.halfBlocks) {
        format.write(
            RenderedHalfBlockRuns(picture, options.doubleWidth, options.fontSize, report, format.walksOfText), target);
        return;
    }
    const ColourRenderSettings settings{
        .artCharacter = options.artCharacter, .doubleWidth = options.doubleWidth, .fontSize = options.fontSize};
    format.write(RenderedColourRuns(picture, settings, report, format.walksOfText), target);
}

}  // namespace

QImage loadForConversion(const QString& path, const ConvertOptions& options)
{
    const Picture picture = loadPictureOrPhoto(path);
    if (picture.kind != Picture::Kind::Bitmap)
        throw Error("Can only modify an image if it contains a bitmap");
    QImage image = picture.image;
    if (options.width && !image.isNull())
        image = image.scaledToWidth(*options.width, Qt::SmoothTransformation);
    return image.isNull() ? image : image.convertToFormat(QImage::Format_RGB32);
}

void convertImage(const QImage& picture, const ConvertOptions& options, const QString& title, const ByteSink& write,
                  const ProgressReport& progress)
{
    writeConversion(picture, options, title, write, progress);
}

QByteArray convertImage(const QImage& picture, const ConvertOptions& options, const QString& title)
{
    // Black-and-white text in a one-byte code page, the usual case, is two bytes a pixel.
    QByteArray whole;
    whole.reserve((qsizetype(picture.width()) * 2 + 2) * picture.height());
    writeConversion(picture, options, title, [&whole](QByteArrayView bytes) { whole.append(bytes); }, {});
    return whole;
}

}  // namespace brisolt
