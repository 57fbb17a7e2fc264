/*
 * Builds the whole package as a file on disk and only then streams that file to the caller's sink,
 * so a package that cannot be built leaves the sink untouched. The content part is produced
 * through a callback, while the styles and the manifest are small byte arrays made beforehand.
 * Failures of the folder or of reading back become an Error with the caller's message.
 */
#include "documents/odt_writer.h"

#include "documents/odt_content.h"
#include "documents/odt_styles.h"
#include "documents/zip_package.h"
#include "base/errors.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace brisolt {
namespace {

// Goes into both the mimetype entry and the manifest's root entry, which must agree.
constexpr char mediaType[] = "application/vnd.oasis.opendocument.text";

QByteArray manifest()
{
    // A part added to the package in writeOdt needs its own entry here.
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\""
                      " manifest:version=\"1.3\">"
                      "<manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.3\" manifest:media-type=\"")
           + mediaType
           + "\"/>"
             "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>"
             "<manifest:file-entry manifest:full-path=\"styles.xml\" manifest:media-type=\"text/xml\"/>"
             "</manifest:manifest>";
}

// The default paragraph style names the text's default face, which an empty document shows.
QByteArray styles(const Face& defaultFace)
{
    ChunkedOutput xml({});
    xml.append("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-styles");
    xml.append(odfNamespaces);
    xml.append('>');
    xml.append("<office:font-face-decls>");
    // The default style below refers to this face as F0, so the number and that name must change
    // together.
    appendFontFace(xml, 0, defaultFace);
    xml.append("</office:font-face-decls>"
               "<office:styles><style:default-style style:family=\"paragraph\">"
               "<style:text-properties style:font-name=\"F0\"/></style:default-style></office:styles>"
               "</office:document-styles>");
    return xml.take();
}

}  // namespace

void writeOdt(const StyledRuns& runs, const ByteSink& write, const std::string& failure)
{
    // Declared before the file that is read back, so that file is closed before the folder is
    // removed, on return and on a throw alike.
    const QTemporaryDir folder;
    if (!folder.isValid())
        throw Error(failure);
    const QString path = QDir(folder.path()).filePath(QStringLiteral("package.odt"));
    {
        ZipPackage package(path, failure);
        package.addStored("mimetype", mediaType);
        package.addCompressed("content.xml", [&runs](const ByteSink& bytes) {
            writeOdtContent(runs, bytes);
        });
        package.addCompressed("styles.xml", styles(runs.defaultFace()));
        package.addCompressed("META-INF/manifest.xml", manifest());
        package.write();
    }

    QFile built(path);
    if (!built.open(QIODevice::ReadOnly))
        throw Error(failure);
    QByteArray chunk(256 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 read = built.read(chunk.data(), chunk.size());
        if (read < 0)
            throw Error(failure);
        if (read == 0)
            return;
        // The view points into chunk, which the next read overwrites: a sink that keeps the bytes
        // must copy them.
        write(QByteArrayView(chunk.constData(), read));
    }
}

}  // namespace brisolt
