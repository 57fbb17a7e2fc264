#pragma once
// OpenDocument Text files read back as a reader takes them, for tests of what we write.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>

namespace brisolt::testing {

// A zip package's entries, read with libzip.
struct ZipEntries {
    QStringList names;                   // in the order of the package's directory
    std::map<QString, QByteArray> data;  // by name
    std::map<QString, bool> stored;      // by name: kept without compression
};
// Fails the calling test when the bytes are no zip package.
ZipEntries readZipEntries(const QByteArray& package);

// The paragraphs of a content.xml, each as a line of runs "[look]text", the look being what
// the styles of the run's paragraph and spans give its characters, innermost last:
// "face size b i u s #rrggbb", each part only where set. Neighbouring runs of one look are
// merged. Spaces written as <text:s/> are spaces, tabs "\t", line breaks U+2028.
QStringList paragraphsOf(const QByteArray& contentXml);

}  // namespace brisolt::testing
