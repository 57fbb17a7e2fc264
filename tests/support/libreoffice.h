#pragma once
// LibreOffice (Debian's libreoffice-writer-nogui and libreoffice-draw-nogui) as a reader of what
// we write and a writer of what others paste or draw.
#include <QString>
#include <QTemporaryDir>

namespace brisolt::testing {

// Has LibreOffice convert the file to `format` (the extension it writes: "html", "emf", "png")
// into the folder `into`, in a fresh profile in `profileFolder`, and returns the converted
// file's path; on failure, a test failure is added and nothing returned. soffice exits with 0
// even on a file it could not load, so only the output file tells.
QString convertedByLibreOffice(const QString& file, const QString& format, const QString& into,
                               const QTemporaryDir& profileFolder);

// The file as LibreOffice saves it as HTML, converted in `folder`; nothing on failure.
QString htmlByLibreOffice(const QString& file, const QTemporaryDir& folder);

}  // namespace brisolt::testing
