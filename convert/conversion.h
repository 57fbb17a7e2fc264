#pragma once
// One picture through the converter: loaded, scaled if asked, rendered and written out in the
// format asked for.
#include "convert_options.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <functional>

namespace brisolt {

// progress: called now and then with the fraction done, 0 to 1.
using ProgressReport = std::function<void(double)>;

// The output bytes of a picture already loaded, as 32-bit RGB pixels. title: the HTML page's.
QByteArray convertImage(const QImage& picture, const ConvertOptions& options, const QString& title,
                        const ProgressReport& progress = {});

// Loads a picture file as the window's loader does (also PNG, JPEG and GIF) and converts it.
// Throws Error with the loader's own message, or the render's: a picture that holds no bitmap
// (an icon, a metafile) cannot be rendered, as in the window.
QImage loadForConversion(const QString& path, const ConvertOptions& options);

}  // namespace brisolt
