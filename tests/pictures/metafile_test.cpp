// The metafile corpus in tests/data, written by tests/data/make-metafiles.py: every good file
// gets its stored size and draws its shapes where they belong, every bad file is refused or, if
// it was only slow to draw, drawn within the bound on work.
#include "base/errors.h"
#include "pictures/metafile/byte_reader.h"
#include "pictures/metafile/metafile.h"
#include "pictures/metafile/shared_fields.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

namespace brisolt {
namespace {

constexpr char invalid[] = "Metafile is not valid";

QString corpusPath(const char* folder)
{
    return QStringLiteral(BRISOLT_TEST_DATA "/") + QLatin1String(folder);
}

QByteArray corpusFile(const char* folder, const std::string& name)
{
    QFile file(corpusPath(folder) + '/' + QString::fromStdString(name));
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "cannot open " << file.fileName().toStdString();
    return file.readAll();
}

std::string refusal(const QByteArray& bytes)
{
    try {
        Metafile::read(bytes);
    } catch (const Error& e) {
        return e.what();
    }
    return "accepted";
}

// A metafile drawn at its stored size on a transparent canvas, as the loader draws it, with
// the tally of its shapes.
struct Drawn {
    QImage canvas;
    BoundedShapePainter::Tally tally;
};

Drawn drawnAtItsSize(const Metafile& metafile)
{
    Drawn drawn{QImage(metafile.size(), QImage::Format_ARGB32_Premultiplied), {}};
    drawn.canvas.fill(Qt::transparent);
    {
        QPainter painter(&drawn.canvas);
        drawn.tally = metafile.draw(painter, QRectF(drawn.canvas.rect()));
    }
    return drawn;
}

template <typename Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info)
{
    std::string name;
    for (const char c : info.param.file)
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
    return name;
}

struct GoodFile {
    std::string file;
    QSize size;
};
void PrintTo(const GoodFile& row, std::ostream* out) { *out << row.file; }

class GoodMetafile : public ::testing::TestWithParam<GoodFile> {};

TEST_P(GoodMetafile, HasItsStoredSizeAndDraws)
{
    const Metafile metafile = Metafile::read(corpusFile("good", GetParam().file));
    EXPECT_EQ(metafile.size(), GetParam().size);
    const Drawn drawn = drawnAtItsSize(metafile);
    EXPECT_EQ(drawn.tally.shapesDrawnCoarser, 0);
    EXPECT_EQ(drawn.tally.shapesLeftOut, 0);
}

const std::vector<GoodFile> goodFiles = {
    // 600 x 200 units at 192 units per inch.
    {"placeable-wmf-shapes.wmf", {300, 100}},
    // 1440 x 720 units at 1440 units per inch: an inch by half an inch.
    {"placeable-wmf-inch-1440.wmf", {96, 48}},
    {"placeable-wmf-nothing-to-draw.wmf", {100, 50}},
    // Its window extent, whatever its window origin.
    {"plain-wmf-with-window-extent.wmf", {300, 150}},
    // From (0, 0) to the far corner of its one rectangle, (110, 70).
    {"plain-wmf-without-window-extent.wmf", {110, 70}},
    // A frame of 50.8 x 25.4 mm.
    {"emf-shapes.emf", {192, 96}},
    // An empty frame and bounds of 120 x 60 pixels on a 120 dpi device.
    {"emf-bounds-only-120dpi.emf", {96, 48}},
    // Found by fuzzing: text turned by the most negative escapement once overflowed.
    {"emf-text-escapement-int-min.emf", {192, 96}},
};

INSTANTIATE_TEST_SUITE_P(Corpus, GoodMetafile, ::testing::ValuesIn(goodFiles), caseName<GoodFile>);

struct BadFile {
    std::string file;
};
void PrintTo(const BadFile& row, std::ostream* out) { *out << row.file; }

class BadMetafile : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadMetafile, IsRefused)
{
    EXPECT_EQ(refusal(corpusFile("bad", GetParam().file)), invalid);
}

const std::vector<BadFile> badFiles = {
    {"wmf-empty.wmf"},
    {"wmf-placeable-key-only.wmf"},
    {"wmf-bad-checksum.wmf"},
    {"wmf-units-per-inch-0.wmf"},
    {"wmf-huge-size.wmf"},
    {"wmf-width-0.wmf"},
    {"wmf-header-cut-short.wmf"},
    {"wmf-header-size-8.wmf"},
    {"wmf-unknown-type.wmf"},
    {"wmf-record-past-end.wmf"},
    {"wmf-record-size-0.wmf"},
    {"wmf-record-size-2.wmf"},
    {"wmf-record-header-cut-short.wmf"},
    {"wmf-polygon-count-past-record.wmf"},
    {"wmf-polygon-count-negative.wmf"},
    {"wmf-polypolygon-counts-past-record.wmf"},
    {"wmf-text-length-past-record.wmf"},
    {"wmf-rectangle-cut-short.wmf"},
    {"wmf-font-cut-short.wmf"},
    {"wmf-plain-without-anything-drawn.wmf"},
    {"emf-truncated-header.emf"},
    {"emf-header-size-80.emf"},
    {"emf-bad-signature.emf"},
    {"emf-record-size-zero.emf"},
    {"emf-record-size-6.emf"},
    {"emf-record-size-not-a-multiple-of-4.emf"},
    {"emf-record-past-end.emf"},
    {"emf-polygon-count-past-record.emf"},
    {"emf-polygon16-count-huge.emf"},
    {"emf-polypolygon-total-not-the-sum.emf"},
    {"emf-polypolygon-counts-past-record.emf"},
    {"emf-rectangle-cut-short.emf"},
    {"emf-text-offset-past-record.emf"},
    {"emf-font-cut-short.emf"},
    {"emf-empty-frame-and-bounds.emf"},
    {"emf-huge-frame.emf"},
    {"emf-too-many-pixels.emf"},
};

INSTANTIATE_TEST_SUITE_P(Corpus, BadMetafile, ::testing::ValuesIn(badFiles), caseName<BadFile>);

// Files that once kept the rasteriser busy for minutes within a single record.
struct SlowFile {
    std::string file;
    QSize size;
    int coarserShapes;
};
void PrintTo(const SlowFile& row, std::ostream* out) { *out << row.file; }

class SlowMetafile : public ::testing::TestWithParam<SlowFile> {};

TEST_P(SlowMetafile, LoadsWithEveryShapeDrawnWithinTheBoundOnWork)
{
    const Metafile metafile = Metafile::read(corpusFile("bad", GetParam().file));
    ASSERT_EQ(metafile.size(), GetParam().size);
    const Drawn drawn = drawnAtItsSize(metafile);
    EXPECT_EQ(drawn.tally.shapesDrawnCoarser, GetParam().coarserShapes);
    EXPECT_EQ(drawn.tally.shapesLeftOut, 0);
    EXPECT_LE(drawn.tally.largestWorkDrawn, BoundedShapePainter::largestWork);
    // Shown, if coarser: the middle row is not left blank.
    const QImage& canvas = drawn.canvas;
    int covered = 0;
    for (int x = 0; x < canvas.width(); ++x)
        covered += qAlpha(canvas.pixel(x, canvas.height() / 2)) != 0;
    EXPECT_GT(covered, canvas.width() / 10);
}

const std::vector<SlowFile> slowFiles = {
    // A star of 3,000 points whose edges all cross the middle of 8000 x 8000 pixels.
    {"wmf-huge-polygon.wmf", {8000, 8000}, 1},
};

INSTANTIATE_TEST_SUITE_P(Corpus, SlowMetafile, ::testing::ValuesIn(slowFiles), caseName<SlowFile>);

// Every metafile of the corpus has its row above, so none goes untested.
TEST(MetafileCorpus, HasARowForEveryFile)
{
    const auto filesIn = [](const char* folder) {
        std::set<std::string> names;
        for (const QString& name : QDir(corpusPath(folder)).entryList({"*.wmf", "*.emf"}, QDir::Files))
            names.insert(name.toStdString());
        return names;
    };
    std::set<std::string> good, bad;
    for (const GoodFile& row : goodFiles)
        good.insert(row.file);
    for (const BadFile& row : badFiles)
        bad.insert(row.file);
    for (const SlowFile& row : slowFiles)
        bad.insert(row.file);
    EXPECT_EQ(filesIn("good"), good);
    EXPECT_EQ(filesIn("bad"), bad);
}

// The caps on records and on points: a file at a cap is read, one past it is refused.
QByteArray emfRecord(std::uint32_t type, const QByteArray& fields)
{
    QByteArray record(8, '\0');
    qToLittleEndian<std::uint32_t>(type, record.data());
    qToLittleEndian<std::uint32_t>(std::uint32_t(8 + fields.size()), record.data() + 4);
    return record + fields;
}

QByteArray littleEndian(std::initializer_list<std::int32_t> values)
{
    QByteArray bytes(qsizetype(values.size()) * 4, '\0');
    qsizetype at = 0;
    for (const std::int32_t value : values) {
        qToLittleEndian(value, bytes.data() + at);
        at += 4;
    }
    return bytes;
}

// A 96 x 96 pixel EMF holding these records.
QByteArray emfOf(const QByteArray& records)
{
    QByteArray header = littleEndian({0, 0, 95, 95, 0, 0, 2540, 2540, 0x464D4520, 0x10000, 0, 0,
                                      1, 0, 0, 0, 960, 480, 254, 127});
    return emfRecord(1, header) + records + emfRecord(14, littleEndian({0, 16, 20}));
}

struct CapCase {
    std::string file;  // a name for the row
    int records;
    int points;
    bool accepted;
};
void PrintTo(const CapCase& row, std::ostream* out) { *out << row.file; }

class MetafileCaps : public ::testing::TestWithParam<CapCase> {};

TEST_P(MetafileCaps, HoldTheWorkOfDrawing)
{
    QByteArray records;
    const QByteArray background = emfRecord(18, littleEndian({1}));
    for (int i = 0; i < GetParam().records; ++i)
        records += background;
    // Two polylines, so that only their total goes past the cap.
    for (const int points : {GetParam().points - GetParam().points / 2, GetParam().points / 2}) {
        if (points == 0)
            continue;
        QByteArray polyline = littleEndian({0, 0, 0, 0, points});
        polyline += QByteArray(qsizetype(points) * 4, '\0');
        records += emfRecord(87, polyline);
    }
    EXPECT_EQ(refusal(emfOf(records)), GetParam().accepted ? "accepted" : invalid);
}

INSTANTIATE_TEST_SUITE_P(Caps, MetafileCaps, ::testing::Values(
    CapCase{"RecordsAtTheCap", 1'000'000, 0, true},
    CapCase{"RecordsPastTheCap", 1'000'001, 0, false},
    CapCase{"PointsAtTheCap", 0, 1'000'000, true},
    CapCase{"PointsPastTheCap", 0, 1'000'001, false}),
    caseName<CapCase>);

// Drawing: a few pixels of each picture, given in the picture's own pixels and looked up
// where the target puts them.
struct Sample {
    QPoint at;
    QRgb colour;
};

struct DrawingCase {
    std::string file;
    QRectF target;
    std::vector<Sample> samples;
};
void PrintTo(const DrawingCase& row, std::ostream* out) { *out << row.file; }

constexpr QRgb paper = qRgb(0, 128, 128);  // the image's colour before drawing
constexpr QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255), green = qRgb(0, 160, 0),
               yellow = qRgb(255, 255, 0), magenta = qRgb(255, 0, 255), black = qRgb(0, 0, 0),
               grey = qRgb(160, 160, 160);

class MetafileDrawing : public ::testing::TestWithParam<DrawingCase> {};

TEST_P(MetafileDrawing, PutsEachShapeWhereItBelongs)
{
    const Metafile metafile = Metafile::read(corpusFile("good", GetParam().file));
    const QRectF& target = GetParam().target;
    QImage image(int(target.right()) + 10, int(target.bottom()) + 10, QImage::Format_RGB32);
    image.fill(paper);
    {
        QPainter painter(&image);
        metafile.draw(painter, target);
    }
    const double sx = target.width() / metafile.size().width();
    const double sy = target.height() / metafile.size().height();
    for (const Sample& sample : GetParam().samples) {
        const QPoint at(int(target.left() + (sample.at.x() + 0.5) * sx),
                        int(target.top() + (sample.at.y() + 0.5) * sy));
        EXPECT_EQ(QColor(image.pixel(at)).name().toStdString(), QColor(sample.colour).name().toStdString())
            << "at picture pixel (" << sample.at.x() << ", " << sample.at.y() << ")";
    }
    // Nothing lands outside the target.
    EXPECT_EQ(image.pixel(image.width() - 1, image.height() - 1), paper);
}

INSTANTIATE_TEST_SUITE_P(Corpus, MetafileDrawing, ::testing::Values(
    DrawingCase{"placeable-wmf-shapes.wmf", QRectF(0, 0, 300, 100), {
        {{50, 50}, red},      // the rectangle
        {{150, 50}, blue},    // the ellipse
        {{250, 70}, green},   // the triangle, its brush in the slot the red one freed
        {{200, 30}, paper},   // between the shapes
    }},
    DrawingCase{"plain-wmf-with-window-extent.wmf", QRectF(0, 0, 300, 150), {
        {{100, 50}, red},     // the rectangle, moved by the window origin
        {{20, 20}, paper},
    }},
    DrawingCase{"plain-wmf-without-window-extent.wmf", QRectF(0, 0, 110, 70), {
        {{60, 45}, blue},
        {{5, 5}, paper},
    }},
    DrawingCase{"emf-shapes.emf", QRectF(20, 10, 384, 192), {
        {{40, 30}, yellow},   // the rectangle
        {{85, 40}, black},    // the square ring
        {{110, 40}, paper},   // its hole
        {{160, 40}, magenta}, // the pie
        {{180, 20}, paper},   // the quarter of its ellipse it leaves out
        {{165, 70}, magenta}, // the filled path
        {{5, 5}, paper},
    }},
    DrawingCase{"placeable-wmf-nothing-to-draw.wmf", QRectF(0, 0, 100, 50), {
        {{0, 0}, grey},       // a frame round the picture
        {{99, 25}, grey},
        {{50, 49}, grey},
        {{50, 25}, paper},
    }}),
    caseName<DrawingCase>);

// Both kinds' font records are read by one reader at their own offsets and widths. Each row
// stores the same font in one kind's layout, every field a different value, and expects each
// field back.
struct FontRecord {
    std::string name;
    bool wide;         // 32-bit numbers and a UTF-16 face (EMF), or 16-bit and 8-bit (WMF)
    std::int64_t at;   // where the font starts in its record
};
void PrintTo(const FontRecord& row, std::ostream* out) { *out << row.name; }

const QString cyrillicFace = QStringLiteral("\u0428\u0440\u0438\u0444\u0442");

QByteArray storedFont(const FontRecord& row)
{
    QByteArray bytes(qsizetype(row.at), '\x55');
    const auto number = [&](qint32 value) {
        for (int byte = 0; byte < (row.wide ? 4 : 2); ++byte)
            bytes.append(char(quint32(value) >> (8 * byte)));
    };
    for (const qint32 value : {-24, 11, -450, 33, 700})  // height, width, escapement, orientation, weight
        number(value);
    bytes.append("\x01\x00\x01\xCC", 4);  // italic, not underlined, struck out, Cyrillic (204)
    bytes.append("\x7F\x7F\x7F\x7F", 4);  // precision, quality and family: not read
    if (row.wide) {
        for (const QChar c : cyrillicFace) {
            bytes.append(char(c.unicode() & 0xFF));
            bytes.append(char(c.unicode() >> 8));
        }
        bytes.append(2, '\0');
    } else {
        bytes.append("\xD8\xF0\xE8\xF4\xF2", 5);  // the same face in Windows-1251
        bytes.append('\0');
    }
    return bytes;
}

class FontRecordReader : public ::testing::TestWithParam<FontRecord> {};

TEST_P(FontRecordReader, GivesBackEveryField)
{
    const QByteArray bytes = storedFont(GetParam());
    const metafile::FontSpec font =
        metafile::readFont(metafile::Fields(bytes.constData(), bytes.size()), GetParam().at, GetParam().wide);
    EXPECT_EQ(font.height, -24);
    EXPECT_EQ(font.escapement, -450);
    EXPECT_EQ(font.weight, 700);
    EXPECT_TRUE(font.italic);
    EXPECT_FALSE(font.underline);
    EXPECT_TRUE(font.strikeOut);
    EXPECT_EQ(font.charSet, 204);
    EXPECT_EQ(font.face.toStdString(), cyrillicFace.toStdString());
}

INSTANTIATE_TEST_SUITE_P(BothKinds, FontRecordReader, ::testing::Values(
    FontRecord{"Wmf", false, 0},
    FontRecord{"EmfAfterItsTypeSizeAndIndex", true, 12}),
    [](const ::testing::TestParamInfo<FontRecord>& info) { return info.param.name; });

}  // namespace
}  // namespace brisolt
