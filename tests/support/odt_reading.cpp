/*
 * Reads packages and their content.xml back into plain values that tests can compare.
 * readZipEntries copies each entry out of a package held in memory. paragraphsOf makes one forward
 * pass over the XML, collecting fonts and styles by name and then applying them to the text, so
 * declarations have to come before their use. A stack of looks follows the open spans.
 */
#include "tests/support/odt_reading.h"

#include <QXmlStreamReader>

#include <gtest/gtest.h>
#include <zip.h>

#include <vector>

namespace brisolt::testing {

ZipEntries readZipEntries(const QByteArray& package)
{
    ZipEntries entries;
    zip_error_t error;
    zip_error_init(&error);
    // The 0 leaves the bytes owned by the caller: libzip reads them in place, so package must
    // outlive the archive.
    zip_source_t* source = zip_source_buffer_create(package.constData(), zip_uint64_t(package.size()), 0, &error);
    // ZIP_CHECKCONS adds stricter consistency checks, so a package with contradictory headers is
    // refused.
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
    if (!archive) {
        ADD_FAILURE() << "not a zip package: " << zip_error_strerror(&error);
        // An opened archive takes over the source and zip_close releases it; after a failed open
        // it is still ours to free. Null is accepted.
        zip_source_free(source);
        zip_error_fini(&error);
        return entries;
    }
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(archive, zip_uint64_t(i), 0, &stat);
        const QString name = QString::fromUtf8(stat.name);
        // stat.size is the uncompressed size, so one read should fill the buffer exactly, as the
        // check below expects.
        QByteArray data(qsizetype(stat.size), '\0');
        zip_file_t* file = zip_fopen_index(archive, zip_uint64_t(i), 0);
        EXPECT_EQ(zip_fread(file, data.data(), stat.size), zip_int64_t(stat.size)) << name.toStdString();
        zip_fclose(file);
        entries.names << name;
        entries.data[name] = data;
        entries.stored[name] = stat.comp_method == ZIP_CM_STORE;
    }
    zip_close(archive);
    zip_error_fini(&error);
    return entries;
}

namespace {

const QString officeNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
// Elements and attributes are matched by namespace URI, so the prefixes a file chooses do not
// matter.
const QString styleNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:style:1.0");
const QString textNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
const QString foNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0");
const QString svgNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0");

// What a style sets: empty where it sets nothing, "-" where it sets a style off.
struct Look {
    QString face, size, bold, italic, underline, strikeOut, colour;

    // This look with another's settings on top.
    Look under(const Look& inner) const
    {
        // An empty part of inner keeps the outer value, while "-" replaces it. Bold "b" under an
        // inner "-" becomes "-", which text() then leaves out.
        Look merged = *this;
        for (auto part : {&Look::face, &Look::size, &Look::bold, &Look::italic, &Look::underline, &Look::strikeOut,
                          &Look::colour}) {
            if (!(inner.*part).isEmpty())
                merged.*part = inner.*part;
        }
        return merged;
    }
    QString text() const
    {
        QStringList parts;
        for (const QString& part : {face, size, bold, italic, underline, strikeOut, colour}) {
            if (!part.isEmpty() && part != u"-")
                parts << part;
        }
        return u'[' + parts.join(u' ') + u']';
    }
};

}  // namespace

QStringList paragraphsOf(const QByteArray& contentXml)
{
    QXmlStreamReader xml(contentXml);
    std::map<QString, QString> faces;
    std::map<QString, Look> styles;
    // The style element opened last; the text-properties that follow are filed under this name.
    QString styleName;
    QStringList paragraphs;
    std::vector<Look> looks;  // of the paragraph and its open spans
    QString runs;             // of the paragraph being read
    QString lastLook;
    const auto append = [&](const QString& text) {
        // The look is written only where it changes: "a" in an unstyled paragraph followed by "b"
        // in a bold span gives "[]a[b]b". As lastLook starts empty and a look has at least its
        // brackets, the first run always gets one.
        const QString look = looks.back().text();
        if (look != lastLook)
            runs += look;
        runs += text;
        lastLook = look;
    };
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QXmlStreamAttributes a = xml.attributes();
            const QStringView name = xml.name();
            if (xml.namespaceUri() == styleNs && name == u"font-face") {
                // Family names with spaces may come quoted: "'Noto Sans'" is kept as Noto Sans.
                faces[a.value(styleNs, QStringLiteral("name")).toString()] =
                    a.value(svgNs, QStringLiteral("font-family")).toString().remove(u'\'').remove(u'"');
            } else if (xml.namespaceUri() == styleNs && name == u"style") {
                styleName = a.value(styleNs, QStringLiteral("name")).toString();
            } else if (xml.namespaceUri() == styleNs && name == u"text-properties") {
                Look& look = styles[styleName];
                if (a.hasAttribute(styleNs, QStringLiteral("font-name")))
                    look.face = faces[a.value(styleNs, QStringLiteral("font-name")).toString()];
                look.size = a.value(foNs, QStringLiteral("font-size")).toString();
                const auto style = [&a](const QString& ns, const char* name, const char* on, const char* shown) {
                    // Three outcomes: a missing attribute gives an empty string, the value `on`
                    // gives the letter, and anything else gives "-". So font-weight "bold" is "b"
                    // and "normal" is "-".
                    const QStringView value = a.value(ns, QString::fromLatin1(name));
                    return value.isEmpty() ? QString() : value == QLatin1String(on) ? QString::fromLatin1(shown)
                                                                                    : QStringLiteral("-");
                };
                look.bold = style(foNs, "font-weight", "bold", "b");
                look.italic = style(foNs, "font-style", "italic", "i");
                look.underline = style(styleNs, "text-underline-style", "solid", "u");
                look.strikeOut = style(styleNs, "text-line-through-style", "solid", "s");
                look.colour = a.value(foNs, QStringLiteral("color")).toString();
            } else if (xml.namespaceUri() == textNs && name == u"p") {
                // The paragraph's own look is the bottom of the stack. A style name without text
                // properties yields an empty Look.
                looks = {styles[a.value(textNs, QStringLiteral("style-name")).toString()]};
                runs.clear();
                lastLook.clear();
            } else if (xml.namespaceUri() == textNs && name == u"span") {
                // Stores the merged look, so closing the span needs just a pop to return to the
                // outer one.
                looks.push_back(looks.back().under(styles[a.value(textNs, QStringLiteral("style-name")).toString()]));
            } else if (xml.namespaceUri() == textNs && name == u"s") {
                // The c attribute is a count of spaces: c="3" stands for three, and without it the
                // element is one space.
                append(QString(a.hasAttribute(textNs, QStringLiteral("c")) ? a.value(textNs, QStringLiteral("c")).toInt() : 1, u' '));
            } else if (xml.namespaceUri() == textNs && name == u"tab") {
                append(QStringLiteral("\t"));
            } else if (xml.namespaceUri() == textNs && name == u"line-break") {
                append(QString(QChar::LineSeparator));
            }
        } else if (xml.isEndElement()) {
            if (xml.namespaceUri() == textNs && xml.name() == u"span")
                looks.pop_back();
            else if (xml.namespaceUri() == textNs && xml.name() == u"p") {
                // A paragraph without text is added as an empty string, so blank lines keep their
                // place.
                paragraphs << runs;
                // An empty stack marks being outside a paragraph, which keeps indentation between
                // elements out of the runs.
                looks.clear();
            }
        } else if (xml.isCharacters() && !looks.empty()) {
            // The reader may report one text in several pieces; append joins them, as their look
            // is the same.
            append(xml.text().toString());
        }
    }
    // Malformed XML also ends the loop. The test then fails, and the paragraphs completed so far
    // are returned.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return paragraphs;
}

}  // namespace brisolt::testing
