#pragma once
// One picture through the converter: loaded, scaled if asked, rendered and written out in the
// format asked for.
#include "convert/convert_options.h"
#include "platform/byte_sink.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <functional>

namespace brisolt {

// progress: called now and then with the fraction done, 0 to 1.
using ProgressReport = std::function<void(double)>;

// Writes the output of a picture already loaded, as 32-bit RGB pixels, in chunks. title: the
// HTML page's.
void convertImage(const QImage& picture, const ConvertOptions& options, const QString& title, const ByteSink& write,
                  const ProgressReport& progress = {});

// The same output, whole.
QByteArray convertImage(const QImage& picture, const ConvertOptions& options, const QString& title);

// Loads a picture file as the window's loader does (also PNG, JPEG and GIF), scaled as asked,
// as 32-bit RGB. Throws Error with the loader's own message, or the render's: a picture that
// holds no bitmap (an icon, a metafile) cannot be rendered, as in the window.
QImage loadForConversion(const QString& path, const ConvertOptions& options);

}  // namespace brisolt
