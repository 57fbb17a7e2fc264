// OpenDocument Text written from a view's document, read back from the package as a reader
// takes it: the paragraphs, and each character's face, size, styles and colour.
#include "documents/document_runs.h"
#include "documents/odt_writer.h"
#include "base/errors.h"
#include "tests/documents/typed_documents.h"
#include "tests/support/fakes.h"
#include "tests/support/odt_reading.h"

#include <QFile>
#include <QFont>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <functional>

namespace brisolt {
namespace {

using testing::paragraphsOf;
using testing::readZipEntries;

using testing::coloured;
using testing::courierNew;
using testing::typedDocument;

// Joins the pieces in the order the writer hands them over, so that a test sees one whole package.
// The last argument is the text of the error expected when the package cannot be made.
QByteArray odtOf(const StyledRuns& runs)
{
    QByteArray package;
    writeOdt(runs, [&package](QByteArrayView piece) { package.append(piece); }, "cannot build");
    return package;
}

// Writes the document, unzips the package and picks out its body. The lookup is checked before the
// entry is read, so a package without content.xml gives an empty array.
QByteArray contentOf(const QTextDocument& document)
{
    const testing::ZipEntries entries = readZipEntries(odtOf(DocumentRuns(document)));
    const auto content = entries.data.find(QStringLiteral("content.xml"));
    return content == entries.data.end() ? QByteArray() : content->second;
}

struct Case {
    const char* name;
    std::function<void(QTextCursor&)> build;  // types into a document whose font is courierNew()
    // One string a paragraph, empty for a paragraph without text. The bracketed format starts anew
    // in each paragraph and comes again where the format changes within it.
    QStringList paragraphs;                   // as paragraphsOf() gives them
};

// Must be defined before the cases: objects of one source file are initialised in order of
// definition, and the cases copy this string into their expectations.
const QString plain = QStringLiteral("[Courier New 10pt]");

// A final break opens one more paragraph, so "one\n\ntwo\n" is expected as four: "one", an empty
// one, "two" and an empty one.
const Case cases[] = {
    {"Empty", [](QTextCursor&) {}, {QString()}},
    {"PlainText", [](QTextCursor& c) { c.insertText(QStringLiteral("Hello, world 1")); }, {plain + "Hello, world 1"}},
    {"ParagraphBreaksWithEmptyParagraphs",
     [](QTextCursor& c) { c.insertText(QStringLiteral("one\n\ntwo\n")); },
     {plain + "one", QString(), plain + "two", QString()}},
    {"ColoursOfTheirCharacters",
     [](QTextCursor& c) {
         c.insertText(QStringLiteral("ab"), coloured(Qt::red));
         c.insertText(QStringLiteral("cd"), coloured(QColor(0, 128, 255)));
         // Red returns after another colour, so the expected text names #ff0000 a second time.
         c.insertText(QStringLiteral("e"), coloured(Qt::red));
     },
     {"[Courier New 10pt #ff0000]ab[Courier New 10pt #0080ff]cd[Courier New 10pt #ff0000]e"}},
    {"BoldItalicUnderlineStrikeOut",
     [](QTextCursor& c) {
         QTextCharFormat format;
         format.setFontWeight(QFont::Bold);
         c.insertText(QStringLiteral("b"), format);
         // Adds to the bold already set, so "bi" has both styles; the reset two lines below keeps
         // them out of "us".
         format.setFontItalic(true);
         c.insertText(QStringLiteral("bi"), format);
         format = QTextCharFormat();
         format.setFontUnderline(true);
         format.setFontStrikeOut(true);
         c.insertText(QStringLiteral("us"), format);
         // The empty format is passed on purpose: without one, insertText() goes on with the
         // format of the character before the cursor, and "n" would be underlined and struck out.
         c.insertText(QStringLiteral("n"), QTextCharFormat());
     },
     {"[Courier New 10pt b]b[Courier New 10pt b i]bi[Courier New 10pt u s]us" + plain + "n"}},
    {"FacesAndSizes",
     [](QTextCursor& c) {
         QTextCharFormat sans;
         sans.setFontFamilies({QStringLiteral("Liberation Sans")});
         // Half a point shows that sizes are not rounded to whole points.
         sans.setFontPointSize(14.5);
         c.insertText(QStringLiteral("big"), sans);
         c.insertText(QStringLiteral("small"), QTextCharFormat());
     },
     {"[Liberation Sans 14.5pt]big" + plain + "small"}},
    {"MarkupCharactersKeptAsText",
     [](QTextCursor& c) { c.insertText(QStringLiteral("a<b>&\"c'; </text:p>")); },
     {plain + "a<b>&\"c'; </text:p>"}},
    {"CyrillicAndCharactersBeyondTheBasicPlane",
     [](QTextCursor& c) { c.insertText(QStringLiteral("Привет, ёж 😀𝄞")); },
     {plain + "Привет, ёж 😀𝄞"}},
    {"SpacesThatReadersWouldCollapseOrDrop",
     [](QTextCursor& c) {
         c.insertText(QStringLiteral("  two  spaces, "));
         // A space in a format of its own, between a run that ends in a space and one that starts
         // with one. The three spaces stand side by side across three runs, so looking for
         // repeated spaces within one run would not be enough.
         c.insertText(QStringLiteral(" "), coloured(Qt::red));
         c.insertText(QStringLiteral(" end "), QTextCharFormat());
     },
     {plain + "  two  spaces, [Courier New 10pt #ff0000] " + plain + " end "}},
    {"TabsAndLineBreaksWithinAParagraph",
     [](QTextCursor& c) { c.insertText(QStringLiteral("a\tb") + QChar(QChar::LineSeparator) + QStringLiteral(" c")); },
     {plain + "a\tb" + QChar(QChar::LineSeparator) + " c"}},
    {"CharactersXmlCannotHoldAsReplacements",
     [](QTextCursor& c) { c.insertText(QStringLiteral("a") + QChar(0x01) + QChar(0xFFFF) + QChar(0xD800) + QStringLiteral("b")); },
     {plain + QStringLiteral("a\uFFFD\uFFFD\uFFFDb")}},
};

// GoogleTest finds this by the type's namespace and names a failing case with it; otherwise it
// would dump the bytes of the struct.
void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

class OdtWriter : public ::testing::TestWithParam<Case> {};

TEST_P(OdtWriter, ReadsBackAsTheDocument)
{
    const std::unique_ptr<QTextDocument> document = typedDocument(GetParam().build);
    // Joining with line breaks compares the number of paragraphs along with their text: four
    // paragraphs hold three breaks. Standard strings are printed readably on failure.
    EXPECT_EQ(paragraphsOf(contentOf(*document)).join(u'\n').toStdString(),
              GetParam().paragraphs.join(u'\n').toStdString());
}

// The case names become test names, so they have to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Documents, OdtWriter, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A colour a character, as photos give: each colour has one style, and every character names it.
TEST(OdtWriterStyles, EachColourOneStyleNamedByEveryCharacterInIt)
{
    QTextDocument document;
    document.setDefaultFont(courierNew());
    QTextCursor cursor(&document);
    QString expected;
    for (int i = 0; i < 500; ++i) {
        // The remainder is taken first, so character 250 has the colour of character 0, and 500
        // characters share 250 colours. The largest value, 249 * 7919 = 1971831, fits in 24 bits,
        // so no two of the 250 coincide; 1 gives #001eef. Neighbours always differ, hence a
        // bracket before each "@" in the expected text.
        const QColor colour = QColor::fromRgb(QRgb(i % 250 * 7919));
        cursor.insertText(QStringLiteral("@"), coloured(colour));
        expected += "[Courier New 10pt " + colour.name() + "]@";
    }
    const QByteArray content = contentOf(document);
    EXPECT_EQ(paragraphsOf(content).join(u'\n').toStdString(), expected.toStdString());
    // Counts style definitions, not their uses: a style written again for the second round of
    // colours would raise the count to 500.
    EXPECT_EQ(content.count("style:family=\"text\"><style:text-properties fo:color="), 250);
}

// What readers rely on: the mimetype first and stored, so that it can be read at a fixed place;
// the manifest naming the parts; and the same document always the same bytes.
TEST(OdtWriterPackage, MimetypeFirstAndStoredManifestNamesThePartsBytesRepeat)
{
    QTextDocument document;
    document.setDefaultFont(courierNew());
    QTextCursor(&document).insertText(QStringLiteral("art"), coloured(Qt::blue));
    const QByteArray package = odtOf(DocumentRuns(document));
    const testing::ZipEntries entries = readZipEntries(package);

    // Stops the test here if nothing could be read, as first() must not be called on an empty
    // list.
    ASSERT_FALSE(entries.names.isEmpty());
    EXPECT_EQ(entries.names.first(), QStringLiteral("mimetype"));
    EXPECT_TRUE(entries.stored.at(QStringLiteral("mimetype")));
    EXPECT_EQ(entries.data.at(QStringLiteral("mimetype")), "application/vnd.oasis.opendocument.text");
    // A local file header in a zip has 30 fixed bytes and then the name, here 8 characters long.
    EXPECT_EQ(package.mid(30, 8), "mimetype");  // the first local header's name, as readers look for it
    const QByteArray manifest = entries.data.at(QStringLiteral("META-INF/manifest.xml"));
    for (const char* part : {"content.xml", "styles.xml"})
        EXPECT_TRUE(manifest.contains(QByteArray("manifest:full-path=\"") + part + '"')) << part;
    // The family name is quoted inside an attribute, and its quotes appear as entities.
    EXPECT_TRUE(entries.data.at(QStringLiteral("styles.xml")).contains("svg:font-family=\"&apos;Courier New&apos;\""));
    // A second writing of the same document: a clock time or a random name in the package would
    // make the bytes differ.
    EXPECT_EQ(odtOf(DocumentRuns(document)), package);
}

// Runs whose walk fails part way, as a render may.
class FailingRuns : public StyledRuns {
public:
    Face defaultFace() const override { return {}; }
    void walk(StyledRunSink& sink) const override
    {
        // Some text goes out before the throw, so the failure meets a writer that has already
        // begun its work.
        sink.text(u"before", RunFormat());
        throw Error("the runs failed");
    }
};

TEST(OdtWriterFailures, TheRunsFailureComesThroughAndNothingIsWritten)
{
    bool written = false;
    const ByteSink sink = [&written](QByteArrayView) { written = true; };
    // The message is that of the runs, not the "cannot build" passed in: an error thrown by the
    // walk is not replaced by the writer's own.
    EXPECT_EQ(testing::errorOf([&] { writeOdt(FailingRuns(), sink, "cannot build"); }), "the runs failed");
    EXPECT_FALSE(written);
}

TEST(OdtWriterFailures, NoTemporaryFolderGivesTheFailureAndWritesNothing)
{
    // A file where the temporary folder should be: no folder can be made in it, even by root.
    QTemporaryDir folder;
    QFile notAFolder(folder.filePath(QStringLiteral("file")));
    ASSERT_TRUE(notAFolder.open(QIODevice::WriteOnly));
    // A null array means the variable was not set, which differs from set but empty; the restoring
    // line below depends on that.
    const QByteArray temporaryFolder = qgetenv("TMPDIR");
    // Set only after the test's own folder has been made, since QTemporaryDir takes its place from
    // the same variable.
    qputenv("TMPDIR", QFile::encodeName(notAFolder.fileName()));
    QTextDocument document;
    bool written = false;
    try {
        writeOdt(DocumentRuns(document), [&written](QByteArrayView) { written = true; }, "cannot build");
        // Records the failure without leaving the test, so the variable is still restored.
        ADD_FAILURE() << "no error";
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "cannot build");
    }
    // The environment belongs to the whole process, so later tests would inherit the unusable
    // folder if this were left out.
    temporaryFolder.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", temporaryFolder);
    EXPECT_FALSE(written);
}

}  // namespace
}  // namespace brisolt
