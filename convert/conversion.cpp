#include "conversion.h"

#include "black_and_white_text.h"
#include "colour_text.h"
#include "errors.h"
#include "picture_file.h"
#include "text_formats.h"

namespace brisolt {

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

QByteArray convertImage(const QImage& picture, const ConvertOptions& options, const QString& title,
                        const ProgressReport& progress)
{
    using Format = ConvertOptions::Format;
    if (options.mode == ConvertOptions::Mode::blackAndWhite) {
        const int rows = picture.height();
        const RowDone rowDone = [&](int row) {
            if (row % 64 == 0)
                progress(double(row) / rows);
        };
        const RowDone report = progress ? rowDone : RowDone();
        switch (options.format) {
        case Format::html:
            return htmlPage(title, options.fontSize, blackAndWhiteUtf8(picture, options.ramp, htmlEscaped, report));
        case Format::ansi:
            return blackAndWhiteUtf8(picture, options.ramp, [](const QByteArray& piece) { return piece; }, report);
        case Format::txt:
        case Format::rtf:  // refused with the command line
            break;
        }
        return blackAndWhiteTextFile(picture, options.ramp, report);
    }

    const std::vector<ColouredCharacter> typed =
        colourRender(picture, {options.artCharacter, options.doubleWidth, options.fontSize},
                     [&](std::int64_t done, std::int64_t total) {
                         if (progress)
                             progress(double(done) / total);
                     });
    switch (options.format) {
    case Format::txt: return colourTextFile(typed);
    case Format::html: return colourHtmlPage(typed, title, options.fontSize);
    case Format::ansi: return colourAnsiRows(typed);
    case Format::rtf: break;
    }
    return colourRtfFile(typed, options.fontSize);
}

}  // namespace brisolt
