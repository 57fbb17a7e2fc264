#include "convert/conversion.h"

#include "convert/black_and_white_runs.h"
#include "convert/black_and_white_text.h"
#include "convert/colour_runs.h"
#include "convert/colour_text.h"
#include "convert/half_block_runs.h"
#include "convert/text_formats.h"
#include "base/errors.h"
#include "pictures/picture_file.h"

namespace brisolt {
namespace {

ByteSink appendTo(ChunkedOutput& output)
{
    return [&output](QByteArrayView bytes) {
        output.append(std::string_view(bytes.data(), std::size_t(bytes.size())));
    };
}

void writeConversion(const QImage& picture, const ConvertOptions& options, const QString& title,
                     ChunkedOutput& output, const ProgressReport& progress)
{
    using ScreenFormat = ConvertOptions::ScreenFormat;
    const auto* screen = std::get_if<ScreenFormat>(&options.format);
    if (options.mode == ConvertOptions::Mode::blackAndWhite) {
        const int rows = picture.height();
        const RowDone rowDone = [&](int row) {
            if (row % 64 == 0)
                progress(double(row) / rows);
        };
        const RowDone report = progress ? rowDone : RowDone();
        const auto unchanged = [](const QByteArray& text) { return text; };
        if (!screen) {  // the plain view's file: the colour view's formats are refused with the command line
            const RenderedBlackAndWhiteRuns runs(picture, options.ramp, report);
            std::get<const SaveFormat*>(options.format)->write(runs, appendTo(output), streamWriteError);
        } else if (*screen == ScreenFormat::html) {
            output.append(htmlPageHead(title, options.fontSize).toStdString());
            writeBlackAndWhiteUtf8(picture, options.ramp, htmlEscaped, output, report);
            output.append(htmlPageTail);
        } else {
            writeBlackAndWhiteUtf8(picture, options.ramp, unchanged, output, report);
        }
        return;
    }

    const ColourRenderSettings settings{
        .artCharacter = options.artCharacter, .doubleWidth = options.doubleWidth, .fontSize = options.fontSize};
    const PixelProgress pixelsDone = [&](std::int64_t done, std::int64_t total) { progress(double(done) / total); };
    const PixelProgress report = progress ? pixelsDone : PixelProgress();
    if (screen) {
        const bool html = *screen == ScreenFormat::html;
        if (html) {
            const PageText text = options.halfBlocks ? PageText::halfBlocks : PageText::art;
            output.append(htmlPageHead(title, options.fontSize, text).toStdString());
        }
        ColourRowWriter rows(output, html ? ColourRowWriter::Style::html : ColourRowWriter::Style::ansi);
        if (options.halfBlocks) {
            ScreenRunWriting writing(rows);
            RenderedHalfBlockRuns(picture, options.doubleWidth, options.fontSize, report, 1).walk(writing);
        } else {
            colourRender(picture, settings, rows, report);
        }
        rows.finish();
        if (html)
            output.append(htmlPageTail);
        return;
    }
    // The colour view's own files, as the window saves them after rendering into an empty view.
    // Each walk over the runs' text renders the picture again (the plain text's first walk
    // chooses the code page); the RTF and OpenDocument writers walk the formats for their
    // tables, which renders nothing.
    const SaveFormat& document = *std::get<const SaveFormat*>(options.format);
    if (options.halfBlocks) {
        const RenderedHalfBlockRuns runs(picture, options.doubleWidth, options.fontSize, report, document.textWalks);
        document.write(runs, appendTo(output), streamWriteError);
        return;
    }
    const RenderedColourRuns runs(picture, settings, report, document.textWalks);
    document.write(runs, appendTo(output), streamWriteError);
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
    ChunkedOutput output(write);
    writeConversion(picture, options, title, output, progress);
    output.finish();
}

QByteArray convertImage(const QImage& picture, const ConvertOptions& options, const QString& title)
{
    // Black-and-white text in a one-byte code page, the usual case, is two bytes a pixel.
    ChunkedOutput output({}, (qsizetype(picture.width()) * 2 + 2) * picture.height());
    writeConversion(picture, options, title, output, {});
    return output.take();
}

}  // namespace brisolt
