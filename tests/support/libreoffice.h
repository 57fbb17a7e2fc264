#pragma once
// LibreOffice (Debian's libreoffice-writer-nogui) as a reader of what we write and a writer of
// what others paste.
#include <QString>
#include <QTemporaryDir>

namespace brisolt::testing {

// Has LibreOffice open the file and save it as HTML in the folder, in a fresh profile there, and
// returns that HTML; on failure, a test failure is added and nothing returned. soffice exits
// with 0 even on a file it could not load, so only the output file tells.
QString htmlByLibreOffice(const QString& file, const QTemporaryDir& folder);

}  // namespace brisolt::testing
