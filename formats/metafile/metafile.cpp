/*
 * Reads WMF and EMF pictures and draws them with Qt. Reading checks the header, cuts the file into
 * a list of records, and plays that list once into a survey, which finds out whether anything is
 * drawn and, for a WMF without a size of its own, how large it is. Drawing plays the same list
 * into a player that keeps a GDI-like device state and paints on the caller's painter. Both passes
 * share one pair of decoders, so a malformed record is refused while reading, before a picture
 * exists to be drawn.
 */
#include "formats/metafile/metafile.h"

#include "engine/errors.h"
#include "formats/metafile/bounded_shape.h"
#include "formats/picture_limits.h"

#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QStringDecoder>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numbers>
#include <optional>
#include <set>
#include <variant>

namespace brisolt {

namespace {

// Leaves room, within the few seconds a load may take, for the picture's allocation and for the
// record under way when the budget runs out.
constexpr qint64 drawingBudgetMs = 2000;


// Every structural failure ends here with one message. Being noreturn, it can stand in the middle
// of a function that must return a value.
[[noreturn]] void refuse()
{
    throw Error("Metafile is not valid");
}

// The bytes of one header or record, read little-endian. A read that does not fit refuses the
// file, so no field is ever used before it is known to lie inside its record.
class Fields {
public:
    // Keeps a pointer and copies nothing, so the bytes must outlive this object and every view
    // taken from it.
    Fields(const char* data, std::int64_t size) : data_(data), size_(size) {}

    std::int64_t size() const { return size_; }
    bool has(std::int64_t at, std::int64_t length) const
    {
        // The last test subtracts instead of adding `at` and `length`, so huge values cannot
        // overflow. With 10 bytes, a read of 4 at 8 compares 4 with 2 and fails.
        return at >= 0 && length >= 0 && at <= size_ && length <= size_ - at;
    }
    const char* bytes(std::int64_t at, std::int64_t length) const
    {
        // All the typed reads below pass through this check. A length of 0 at the very end is
        // allowed, which lets from() return an empty remainder.
        if (!has(at, length))
            refuse();
        return data_ + at;
    }
    Fields from(std::int64_t at) const { return Fields(bytes(at, 0), size_ - at); }

    std::uint8_t u8(std::int64_t at) const { return static_cast<std::uint8_t>(*bytes(at, 1)); }
    std::uint16_t u16(std::int64_t at) const
    {
        // Unsigned bytes are combined by hand, so the result depends neither on the host's byte
        // order nor on alignment: 34 12 reads as 0x1234.
        const auto* b = reinterpret_cast<const unsigned char*>(bytes(at, 2));
        return static_cast<std::uint16_t>(b[0] | b[1] << 8);
    }
    std::int16_t i16(std::int64_t at) const { return static_cast<std::int16_t>(u16(at)); }
    std::uint32_t u32(std::int64_t at) const
    {
        const auto* b = reinterpret_cast<const unsigned char*>(bytes(at, 4));
        return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16
            | std::uint32_t(b[3]) << 24;
    }
    std::int32_t i32(std::int64_t at) const { return static_cast<std::int32_t>(u32(at)); }
    float f32(std::int64_t at) const
    {
        // The bits are copied as they are, so the value may be infinite or not a number.
        // Transforms are tested by isUsable() and arc angles by the player before use.
        const std::uint32_t bits = u32(at);
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    // Red, green and blue bytes; the fourth byte (palette use) is not read.
    QColor colour(std::int64_t at) const
    {
        // Asks for all four bytes at once, so a record that ends inside a colour is refused even
        // where the unread fourth byte is what is lacking.
        bytes(at, 4);
        return QColor(u8(at), u8(at + 1), u8(at + 2));
    }

private:
    const char* data_;
    std::int64_t size_;
};

// Record numbers, and the values of their fields that matter here.
namespace wmf {
constexpr std::uint32_t placeableKey = 0x9AC6CDD7;
constexpr std::uint16_t eof = 0x0000;
constexpr std::uint16_t setBkColor = 0x0201, setBkMode = 0x0102, setPolyFillMode = 0x0106,
                        setTextColor = 0x0209, setTextAlign = 0x012E, setWindowOrg = 0x020B,
                        setWindowExt = 0x020C, offsetWindowOrg = 0x020F, scaleWindowExt = 0x0410,
                        saveDc = 0x001E, restoreDc = 0x0127, lineTo = 0x0213, moveTo = 0x0214,
                        arc = 0x0817, ellipse = 0x0418, pie = 0x081A, rectangle = 0x041B,
                        roundRect = 0x061C, patBlt = 0x061D, setPixel = 0x041F, textOut = 0x0521,
                        polygon = 0x0324, polyline = 0x0325, chord = 0x0830, extTextOut = 0x0A32,
                        polyPolygon = 0x0538, selectObject = 0x012D, deleteObject = 0x01F0,
                        createPalette = 0x00F7, createPatternBrush = 0x01F9,
                        dibCreatePatternBrush = 0x0142, createPenIndirect = 0x02FA,
                        createFontIndirect = 0x02FB, createBrushIndirect = 0x02FC,
                        createRegion = 0x06FF;
}  // namespace wmf

namespace emf {
constexpr std::uint32_t header = 1, polyBezier = 2, polygon = 3, polyline = 4, polyBezierTo = 5,
                        polylineTo = 6, polyPolyline = 7, polyPolygon = 8, setWindowExtEx = 9,
                        setWindowOrgEx = 10, setViewportExtEx = 11, setViewportOrgEx = 12,
                        eof = 14, setPixelV = 15, setMapMode = 17, setBkMode = 18,
                        setPolyFillMode = 19, setTextAlign = 22, setTextColor = 24,
                        setBkColor = 25, moveToEx = 27, scaleViewportExtEx = 31,
                        scaleWindowExtEx = 32, saveDc = 33, restoreDc = 34,
                        setWorldTransform = 35, modifyWorldTransform = 36, selectObject = 37,
                        createPen = 38, createBrushIndirect = 39, deleteObject = 40,
                        angleArc = 41, ellipse = 42, rectangle = 43, roundRect = 44, arc = 45,
                        chord = 46, pie = 47, createPalette = 49, lineTo = 54, arcTo = 55,
                        beginPath = 59, endPath = 60, closeFigure = 61, fillPath = 62,
                        strokeAndFillPath = 63, strokePath = 64, abortPath = 68, bitBlt = 76,
                        extCreateFontIndirectW = 82, extTextOutA = 83, extTextOutW = 84,
                        polyBezier16 = 85, polygon16 = 86, polyline16 = 87, polyBezierTo16 = 88,
                        polylineTo16 = 89, polyPolyline16 = 90, polyPolygon16 = 91,
                        createMonoBrush = 93, createDibPatternBrushPt = 94, extCreatePen = 95,
                        createColorSpace = 99, createColorSpaceW = 122;
constexpr std::uint32_t signature = 0x464D4520;  // " EMF"
// The header fields read below end at byte 88, so a header of this size holds them all.
constexpr std::int64_t smallestHeader = 88;
// Set in an object index, this bit means a predefined object instead of a slot in the table:
// 0x80000005 is stock object 5, the empty brush.
constexpr std::uint32_t stockObject = 0x80000000;
constexpr std::uint32_t geometricPen = 0x00010000;
}  // namespace emf

namespace gdi {
// One style number packs three choices: the dash pattern in the low four bits, the line cap in
// bits 8 to 11 and the join in bits 12 to 15.
constexpr std::uint32_t nullPen = 5, penStyleMask = 0x0F, penCapMask = 0x0F00, penJoinMask = 0xF000;
constexpr std::uint32_t solidBrush = 0, nullBrush = 1, hatchedBrush = 2;
constexpr std::uint32_t transparent = 1, opaque = 2;
constexpr std::uint32_t alternate = 1, winding = 2;
// These values overlap: centre (6) contains the bit of right (2), and baseline (24) contains that
// of bottom (8). The larger one has to be tested first, against its whole mask, or centred text
// would count as right-aligned.
constexpr std::uint32_t textUpdatesPosition = 1, textRight = 2, textCentre = 6, textBottom = 8,
                        textBaseline = 24;
constexpr std::uint32_t textOpaque = 0x0002, textClipped = 0x0004, textNoRect = 0x0100;
constexpr std::uint32_t patCopy = 0x00F00021, blackness = 0x00000042, whiteness = 0x00FF0062;
// The modes count up from 1 without gaps, so setMapMode() can check a value against the first and
// the last alone.
enum MapMode : std::uint32_t {
    text = 1, loMetric, hiMetric, loEnglish, hiEnglish, twips, isotropic, anisotropic
};
}  // namespace gdi

// Objects as their records describe them, turned into Qt's when they are used.
struct PenSpec {
    std::uint32_t style = 0;
    double width = 0;  // logical units; 0 draws one pixel wide at any scale
    QColor colour = Qt::black;
    bool geometric = false;  // keeps its dashes however wide it is
};

// The defaults are a solid white brush, which is also what a new device state starts with.
struct BrushSpec {
    std::uint32_t style = gdi::solidBrush;
    QColor colour = Qt::white;
    // Counts only for a hatched brush, as an index into the patterns listed in qtBrush().
    std::uint32_t hatch = 0;
};

struct FontSpec {
    double height = 0;  // logical units: < 0 the characters' height, > 0 the cell's, 0 a default
    int escapement = 0;  // tenths of a degree, anticlockwise
    int weight = 0;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int charSet = 0;
    QString face;
};

// Palettes, regions and colour spaces: they take a slot in the object table and draw nothing.
struct OtherObject {};

using ObjectSpec = std::variant<OtherObject, PenSpec, BrushSpec, FontSpec>;

// A bitmap pattern is not read: such a brush fills with mid grey, so the shape still shows.
ObjectSpec patternBrush()
{
    return BrushSpec{gdi::solidBrush, QColor(128, 128, 128), 0};
}

// Arc is an open curve, Chord joins its ends with a straight line, and Pie joins them through the
// centre. ArcTo first draws a line from the current position to the start of the curve and leaves
// the position at its end.
enum class ArcShape { Arc, Chord, Pie, ArcTo };
// The two kinds ending in To start at the current position and move it; the others neither read
// nor change it.
enum class PolyShape { Polyline, PolylineTo, Polygon, Bezier, BezierTo };

// One piece of text still undecoded, because its character set belongs to the font selected when
// it is drawn. The bytes are a view into the file, so a run must not be kept longer than the
// file's data.
struct TextRun {
    QPointF at;
    QByteArrayView bytes;  // in the font's character set, or UTF-16LE
    bool utf16 = false;
    std::uint32_t options = 0;
    // Present when the record carries a rectangle. The options decide whether it is filled, clips
    // the text, or both.
    std::optional<QRectF> box;
};

// The character set of a font, as a codec name.
const char* codecOf(int charSet)
{
    // A number not listed, 0 included, is read as Western European text.
    switch (charSet) {
    case 128: return "Shift_JIS";
    case 129: return "windows-949";
    case 134: return "GBK";
    case 136: return "Big5";
    case 161: return "windows-1253";
    case 162: return "windows-1254";
    case 163: return "windows-1258";
    case 177: return "windows-1255";
    case 178: return "windows-1256";
    case 186: return "windows-1257";
    case 204: return "windows-1251";
    case 222: return "windows-874";
    case 238: return "windows-1250";
    default: return "windows-1252";
    }
}

QString decodeText(QByteArrayView bytes, int charSet)
{
    QStringDecoder decoder(codecOf(charSet));
    // Qt may have been built without this codec. Latin-1 then gives one character for each byte,
    // so plain ASCII still reads correctly and the text is not lost.
    if (!decoder.isValid())
        return QString::fromLatin1(bytes);
    return decoder.decode(bytes);
}

QString decodeUtf16(QByteArrayView bytes)
{
    // Units are put together from single bytes, so the text may start at an odd address. The
    // halved size drops a lone last byte.
    QString text(bytes.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = QChar(char16_t(std::uint8_t(bytes[2 * i]) | std::uint8_t(bytes[2 * i + 1]) << 8));
    return text;
}

// A face name stored in at most `length` bytes (or UTF-16 units), ended by a zero or by the field.
QString faceName(const Fields& fields, std::int64_t at, std::int64_t length, bool utf16, int charSet)
{
    const std::int64_t unit = utf16 ? 2 : 1;
    // A font record may be cut short after its name. With 24 bytes in the record and the name at
    // 18, the limit falls from 32 to 6; without this step the loop would read past the record and
    // refuse the file.
    length = std::min(length, (fields.size() - at) / unit);
    std::int64_t used = 0;
    while (used < length && (utf16 ? fields.u16(at + used * 2) : fields.u8(at + used)) != 0)
        ++used;
    const QByteArrayView bytes(fields.bytes(at, used * unit), used * unit);
    return utf16 ? decodeUtf16(bytes) : decodeText(bytes, charSet);
}

}  // namespace

// Receives each record of a metafile decoded, in logical units. The survey that read() runs and
// the player that draw() runs are its two kinds.
class MetafileRecordSink {
public:
    virtual ~MetafileRecordSink() = default;

    // Calls that set state do nothing by default, so the survey overrides just those it needs. The
    // drawing calls further down are pure virtual, which makes a new kind of sink decide about
    // each of them.
    virtual void setWindowOrg(QPointF) {}
    virtual void offsetWindowOrg(QPointF) {}
    virtual void setWindowExt(QSizeF) {}
    virtual void scaleWindowExt(double, double, double, double) {}
    virtual void setViewportOrg(QPointF) {}
    virtual void setViewportExt(QSizeF) {}
    virtual void scaleViewportExt(double, double, double, double) {}
    virtual void setMapMode(std::uint32_t) {}
    virtual void setWorldTransform(const QTransform&) {}
    virtual void modifyWorldTransform(const QTransform&, std::uint32_t) {}

    virtual void setBackgroundMode(std::uint32_t) {}
    virtual void setBackgroundColour(const QColor&) {}
    virtual void setTextColour(const QColor&) {}
    virtual void setTextAlign(std::uint32_t) {}
    virtual void setFillMode(std::uint32_t) {}
    virtual void saveState() {}
    virtual void restoreState(std::int32_t) {}

    // Without an index (WMF), an object takes the lowest free slot.
    virtual void createObject(std::optional<std::uint32_t>, const ObjectSpec&) {}
    virtual void selectObject(std::uint32_t) {}
    virtual void deleteObject(std::uint32_t) {}

    virtual void beginPath() {}
    virtual void endPath() {}
    virtual void closeFigure() {}
    virtual void abortPath() {}
    // Serves filling, stroking and both at once, told apart by the two flags.
    virtual void fillPath(bool fill, bool stroke) = 0;

    virtual void moveTo(QPointF) = 0;
    virtual void lineTo(QPointF) = 0;
    // A corner of (0, 0) is a plain rectangle.
    virtual void rectangle(const QRectF& box, QSizeF corner) = 0;
    virtual void ellipse(const QRectF& box) = 0;
    // `start` and `end` need not lie on the ellipse: each only gives the direction of a ray from
    // the centre.
    virtual void arc(ArcShape shape, const QRectF& box, QPointF start, QPointF end) = 0;
    virtual void angleArc(QPointF centre, double radius, double startAngle, double sweepAngle) = 0;
    // For PolylineTo and BezierTo the decoders pass exactly one polygon, and the survey relies on
    // that.
    virtual void poly(const std::vector<QPolygonF>& polygons, PolyShape shape) = 0;
    virtual void text(const TextRun& run) = 0;
    virtual void patternFill(const QRectF& box, std::uint32_t rasterOperation) = 0;
    virtual void setPixel(QPointF at, const QColor& colour) = 0;
};

namespace {

// Up to the cap on points, so nothing is allocated for a count the file cannot hold.
QPolygonF readPoints(const Fields& fields, std::int64_t at, std::uint64_t count, bool wide)
{
    const std::int64_t step = wide ? 8 : 4;
    // The cap comes before the multiplication below, so the byte count stays small and cannot
    // overflow, whatever count the file claims.
    if (count > std::uint64_t(Metafile::largestPointCount))
        refuse();
    // Checks the whole array before any memory is reserved. For 1000 wide points, 8000 bytes must
    // lie inside the record.
    fields.bytes(at, std::int64_t(count) * step);
    QPolygonF points;
    points.reserve(qsizetype(count));
    for (std::int64_t i = 0; i < std::int64_t(count); ++i) {
        const std::int64_t p = at + i * step;
        points << (wide ? QPointF(fields.i32(p), fields.i32(p + 4))
                        : QPointF(fields.i16(p), fields.i16(p + 2)));
    }
    return points;
}

// Splits `points` into consecutive runs of the given sizes, whose sum is points.size().
std::vector<QPolygonF> splitPoints(const QPolygonF& points, const std::vector<std::uint32_t>& sizes)
{
    std::vector<QPolygonF> polygons;
    polygons.reserve(sizes.size());
    qsizetype at = 0;
    // Sizes 3 and 4 give points 0 to 2 and 3 to 6. Callers have made sure that the sizes add up to
    // the number of points, so no run reaches past the end.
    for (const std::uint32_t size : sizes) {
        polygons.push_back(points.mid(at, qsizetype(size)));
        at += qsizetype(size);
    }
    return polygons;
}

// A count of polygons (each at least its entry in the record) is held to the cap on points too.
void checkPolygonCount(std::uint64_t count)
{
    if (count > std::uint64_t(Metafile::largestPointCount))
        refuse();
}

// `p` starts at the record's first parameter, after its size and function.
void decodeWmfRecord(std::uint16_t function, const Fields& p, MetafileRecordSink& sink)
{
    // Points are stored y first; boxes bottom, right, top, left.
    const auto pointYX = [&p](std::int64_t at) { return QPointF(p.i16(at + 2), p.i16(at)); };
    // In a plain rectangle record bottom is at 0, right at 2, top at 4 and left at 6. The result
    // may have a negative width or height, which the player normalizes.
    const auto boxBRTL = [&p](std::int64_t at) {
        return QRectF(QPointF(p.i16(at + 6), p.i16(at + 4)), QPointF(p.i16(at + 2), p.i16(at)));
    };
    switch (function) {
    case wmf::setWindowOrg: sink.setWindowOrg(pointYX(0)); break;
    case wmf::setWindowExt: {
        const QPointF extent = pointYX(0);
        sink.setWindowExt(QSizeF(extent.x(), extent.y()));
        break;
    }
    case wmf::offsetWindowOrg: sink.offsetWindowOrg(pointYX(0)); break;
    case wmf::scaleWindowExt:  // y denominator, y numerator, x denominator, x numerator
        sink.scaleWindowExt(p.i16(6), p.i16(4), p.i16(2), p.i16(0));
        break;
    case wmf::setBkMode: sink.setBackgroundMode(p.u16(0)); break;
    case wmf::setBkColor: sink.setBackgroundColour(p.colour(0)); break;
    case wmf::setTextColor: sink.setTextColour(p.colour(0)); break;
    case wmf::setTextAlign: sink.setTextAlign(p.u16(0)); break;
    case wmf::setPolyFillMode: sink.setFillMode(p.u16(0)); break;
    case wmf::saveDc: sink.saveState(); break;
    case wmf::restoreDc: sink.restoreState(p.i16(0)); break;
    case wmf::createPenIndirect:
        // The width is stored as a point. Its x, at 2, is used; its y, at 4, is skipped, which
        // puts the colour at 6.
        sink.createObject(std::nullopt, PenSpec{p.u16(0), double(p.i16(2)), p.colour(6), false});
        break;
    case wmf::createBrushIndirect:
        sink.createObject(std::nullopt, BrushSpec{p.u16(0), p.colour(2), p.u16(6)});
        break;
    case wmf::createFontIndirect: {
        // The fixed part must be complete before the name is read, since faceName() expects its
        // start to lie inside the record.
        p.bytes(0, 18);
        FontSpec font;
        font.height = p.i16(0);
        font.escapement = p.i16(4);
        font.weight = p.i16(8);
        font.italic = p.u8(10) != 0;
        font.underline = p.u8(11) != 0;
        font.strikeOut = p.u8(12) != 0;
        font.charSet = p.u8(13);
        font.face = faceName(p, 18, 32, false, font.charSet);
        sink.createObject(std::nullopt, font);
        break;
    }
    case wmf::createPatternBrush:
    case wmf::dibCreatePatternBrush: sink.createObject(std::nullopt, patternBrush()); break;
    case wmf::createPalette:
    case wmf::createRegion: sink.createObject(std::nullopt, OtherObject{}); break;
    case wmf::selectObject: sink.selectObject(p.u16(0)); break;
    case wmf::deleteObject: sink.deleteObject(p.u16(0)); break;
    case wmf::moveTo: sink.moveTo(pointYX(0)); break;
    case wmf::lineTo: sink.lineTo(pointYX(0)); break;
    case wmf::rectangle: sink.rectangle(boxBRTL(0), QSizeF()); break;
    // The corner's height and width come first, so the box starts at 4.
    case wmf::roundRect: sink.rectangle(boxBRTL(4), QSizeF(p.i16(2), p.i16(0))); break;
    case wmf::ellipse: sink.ellipse(boxBRTL(0)); break;
    // Parameters are stored last to first: the end point at 0, the start point at 4, then the box.
    // Swapping the two points would draw the rest of the ellipse instead.
    case wmf::arc: sink.arc(ArcShape::Arc, boxBRTL(8), pointYX(4), pointYX(0)); break;
    case wmf::chord: sink.arc(ArcShape::Chord, boxBRTL(8), pointYX(4), pointYX(0)); break;
    case wmf::pie: sink.arc(ArcShape::Pie, boxBRTL(8), pointYX(4), pointYX(0)); break;
    case wmf::polyline:
    case wmf::polygon: {
        // This count is signed in the file. A negative one is refused here, before it is turned
        // into an unsigned number.
        const std::int16_t count = p.i16(0);
        if (count < 0)
            refuse();
        sink.poly({readPoints(p, 2, std::uint64_t(count), false)},
                  function == wmf::polygon ? PolyShape::Polygon : PolyShape::Polyline);
        break;
    }
    case wmf::polyPolygon: {
        const std::uint16_t polygons = p.u16(0);
        // The table of sizes must lie in the record before a vector of that length is made.
        p.bytes(2, std::int64_t(polygons) * 2);
        std::vector<std::uint32_t> sizes(polygons);
        std::uint64_t total = 0;
        // Stores each size and adds it to the total in one step. The total has 64 bits, so 65535
        // polygons of 65535 points do not wrap and readPoints() can refuse them.
        for (std::uint16_t i = 0; i < polygons; ++i)
            total += sizes[i] = p.u16(2 + 2 * std::int64_t(i));
        sink.poly(splitPoints(readPoints(p, 2 + 2 * std::int64_t(polygons), total, false), sizes),
                  PolyShape::Polygon);
        break;
    }
    case wmf::textOut: {
        const std::int16_t length = p.i16(0);
        if (length < 0)
            refuse();
        // The string is padded to an even length, and the position follows it. Five characters
        // take 6 bytes, so the point is at 8.
        const std::int64_t padded = length + (length & 1);
        TextRun run;
        run.bytes = QByteArrayView(p.bytes(2, length), length);
        run.at = pointYX(2 + padded);
        sink.text(run);
        break;
    }
    case wmf::extTextOut: {
        const std::int16_t length = p.i16(4);
        if (length < 0)
            refuse();
        TextRun run;
        run.at = pointYX(0);
        run.options = p.u16(6);
        std::int64_t at = 8;
        // The rectangle is stored only when an option uses it. The text therefore starts at 8
        // without one and at 16 with one.
        if (run.options & (gdi::textOpaque | gdi::textClipped)) {
            // Unlike the other WMF boxes, this one is stored left, top, right, bottom.
            run.box = QRectF(QPointF(p.i16(8), p.i16(10)), QPointF(p.i16(12), p.i16(14)));
            at = 16;
        }
        run.bytes = QByteArrayView(p.bytes(at, length), length);
        sink.text(run);
        break;
    }
    case wmf::patBlt:  // operation, height, width, y, x
        sink.patternFill(QRectF(p.i16(10), p.i16(8), p.i16(6), p.i16(4)), p.u32(0));
        break;
    case wmf::setPixel: sink.setPixel(pointYX(4), p.colour(0)); break;
    default: break;  // bitmaps, regions, clipping, palettes, escapes: not drawn
    }
}

// Reads two rows of the matrix and then the shift, 24 bytes in all. The values are taken
// unchecked; the player tests them before it uses them.
QTransform readTransform(const Fields& r, std::int64_t at)
{
    return QTransform(r.f32(at), r.f32(at + 4), r.f32(at + 8), r.f32(at + 12), r.f32(at + 16),
                      r.f32(at + 20));
}

// `r` is the whole record, type and size included: EMF offsets count from its start.
void decodeEmfRecord(std::uint32_t type, const Fields& r, MetafileRecordSink& sink)
{
    const auto point = [&r](std::int64_t at) { return QPointF(r.i32(at), r.i32(at + 4)); };
    const auto size = [&r](std::int64_t at) { return QSizeF(r.i32(at), r.i32(at + 4)); };
    const auto box = [&r](std::int64_t at) {
        return QRectF(QPointF(r.i32(at), r.i32(at + 4)), QPointF(r.i32(at + 8), r.i32(at + 12)));
    };
    // A bounding box fills bytes 8 to 23 and is ignored. The count follows at 24 and the points at
    // 28, 8 bytes each when wide and 4 otherwise.
    const auto polys = [&r, &sink](bool wide, PolyShape shape) {
        sink.poly({readPoints(r, 28, r.u32(24), wide)}, shape);
    };
    // Number of polygons at 24, number of points at 28, the table of sizes from 32, then the
    // points. With two polygons the points start at 40.
    const auto polyPolys = [&r, &sink](bool wide, PolyShape shape) {
        const std::uint32_t polygons = r.u32(24);
        // This count has 32 bits, so it is capped before it sets the length of a vector.
        checkPolygonCount(polygons);
        const std::uint32_t total = r.u32(28);
        r.bytes(32, std::int64_t(polygons) * 4);
        std::vector<std::uint32_t> sizes(polygons);
        std::uint64_t sum = 0;
        for (std::uint32_t i = 0; i < polygons; ++i)
            sum += sizes[i] = r.u32(32 + 4 * std::int64_t(i));
        // splitPoints() cuts by the sizes while readPoints() reads by the total, so the two must
        // agree.
        if (sum != total)
            refuse();
        sink.poly(splitPoints(readPoints(r, 32 + 4 * std::int64_t(polygons), total, wide), sizes),
                  shape);
    };
    switch (type) {
    case emf::polyBezier: polys(true, PolyShape::Bezier); break;
    case emf::polygon: polys(true, PolyShape::Polygon); break;
    case emf::polyline: polys(true, PolyShape::Polyline); break;
    case emf::polyBezierTo: polys(true, PolyShape::BezierTo); break;
    case emf::polylineTo: polys(true, PolyShape::PolylineTo); break;
    case emf::polyBezier16: polys(false, PolyShape::Bezier); break;
    case emf::polygon16: polys(false, PolyShape::Polygon); break;
    case emf::polyline16: polys(false, PolyShape::Polyline); break;
    case emf::polyBezierTo16: polys(false, PolyShape::BezierTo); break;
    case emf::polylineTo16: polys(false, PolyShape::PolylineTo); break;
    case emf::polyPolyline: polyPolys(true, PolyShape::Polyline); break;
    case emf::polyPolygon: polyPolys(true, PolyShape::Polygon); break;
    case emf::polyPolyline16: polyPolys(false, PolyShape::Polyline); break;
    case emf::polyPolygon16: polyPolys(false, PolyShape::Polygon); break;
    case emf::setWindowExtEx: sink.setWindowExt(size(8)); break;
    case emf::setWindowOrgEx: sink.setWindowOrg(point(8)); break;
    case emf::setViewportExtEx: sink.setViewportExt(size(8)); break;
    case emf::setViewportOrgEx: sink.setViewportOrg(point(8)); break;
    case emf::scaleWindowExtEx:  // x numerator, x denominator, y numerator, y denominator
        sink.scaleWindowExt(r.i32(8), r.i32(12), r.i32(16), r.i32(20));
        break;
    case emf::scaleViewportExtEx: sink.scaleViewportExt(r.i32(8), r.i32(12), r.i32(16), r.i32(20)); break;
    case emf::setMapMode: sink.setMapMode(r.u32(8)); break;
    case emf::setWorldTransform: sink.setWorldTransform(readTransform(r, 8)); break;
    case emf::modifyWorldTransform: sink.modifyWorldTransform(readTransform(r, 8), r.u32(32)); break;
    case emf::setBkMode: sink.setBackgroundMode(r.u32(8)); break;
    case emf::setBkColor: sink.setBackgroundColour(r.colour(8)); break;
    case emf::setTextColor: sink.setTextColour(r.colour(8)); break;
    case emf::setTextAlign: sink.setTextAlign(r.u32(8)); break;
    case emf::setPolyFillMode: sink.setFillMode(r.u32(8)); break;
    case emf::saveDc: sink.saveState(); break;
    case emf::restoreDc: sink.restoreState(r.i32(8)); break;
    case emf::selectObject: sink.selectObject(r.u32(8)); break;
    case emf::deleteObject: sink.deleteObject(r.u32(8)); break;
    case emf::createPen:
        sink.createObject(r.u32(8), PenSpec{r.u32(12), double(r.i32(16)), r.colour(24), false});
        break;
    case emf::extCreatePen: {
        PenSpec pen{r.u32(28), double(r.u32(32)), r.colour(40), false};
        // The geometric flag is read from the style before the style may be replaced below.
        pen.geometric = (pen.style & emf::geometricPen) != 0;
        // A pen whose own brush is empty paints nothing, so it becomes the pen that draws no line.
        if (r.u32(36) == gdi::nullBrush)
            pen.style = gdi::nullPen;
        sink.createObject(r.u32(8), pen);
        break;
    }
    case emf::createBrushIndirect:
        sink.createObject(r.u32(8), BrushSpec{r.u32(12), r.colour(16), r.u32(20)});
        break;
    case emf::createMonoBrush:
    case emf::createDibPatternBrushPt: sink.createObject(r.u32(8), patternBrush()); break;
    case emf::createPalette:
    case emf::createColorSpace:
    case emf::createColorSpaceW: sink.createObject(r.u32(8), OtherObject{}); break;
    case emf::extCreateFontIndirectW: {
        // The font description starts at 12 and takes 92 bytes, which gives 104. Its face name
        // fills the last 64, from 40, as 32 UTF-16 units.
        r.bytes(0, 104);  // index and a whole LOGFONTW
        FontSpec font;
        font.height = r.i32(12);
        font.escapement = r.i32(20);
        font.weight = r.i32(28);
        font.italic = r.u8(32) != 0;
        font.underline = r.u8(33) != 0;
        font.strikeOut = r.u8(34) != 0;
        font.charSet = r.u8(35);
        font.face = faceName(r, 40, 32, true, font.charSet);
        sink.createObject(r.u32(8), font);
        break;
    }
    case emf::moveToEx: sink.moveTo(point(8)); break;
    case emf::lineTo: sink.lineTo(point(8)); break;
    case emf::rectangle: sink.rectangle(box(8), QSizeF()); break;
    case emf::roundRect: sink.rectangle(box(8), size(24)); break;
    case emf::ellipse: sink.ellipse(box(8)); break;
    case emf::arc: sink.arc(ArcShape::Arc, box(8), point(24), point(32)); break;
    case emf::chord: sink.arc(ArcShape::Chord, box(8), point(24), point(32)); break;
    case emf::pie: sink.arc(ArcShape::Pie, box(8), point(24), point(32)); break;
    case emf::arcTo: sink.arc(ArcShape::ArcTo, box(8), point(24), point(32)); break;
    case emf::angleArc: sink.angleArc(point(8), r.u32(16), r.f32(20), r.f32(24)); break;
    case emf::beginPath: sink.beginPath(); break;
    case emf::endPath: sink.endPath(); break;
    case emf::closeFigure: sink.closeFigure(); break;
    case emf::abortPath: sink.abortPath(); break;
    case emf::fillPath: sink.fillPath(true, false); break;
    case emf::strokePath: sink.fillPath(false, true); break;
    case emf::strokeAndFillPath: sink.fillPath(true, true); break;
    case emf::setPixelV: sink.setPixel(point(8), r.colour(16)); break;
    // The field at 88 is the size of the source bitmap's header, which is 0 when there is no
    // source. A transfer that has one is passed over.
    case emf::bitBlt:
        // Without a source bitmap, a block transfer is a fill with the brush or a constant.
        if (r.u32(88) == 0)
            sink.patternFill(QRectF(r.i32(24), r.i32(28), r.i32(32), r.i32(36)), r.u32(40));
        break;
    case emf::extTextOutA:
    case emf::extTextOutW: {
        // The text part starts at 36: reference point, characters, string offset, options,
        // then the rectangle unless the options say there is none.
        TextRun run;
        run.utf16 = type == emf::extTextOutW;
        run.at = point(36);
        const std::uint32_t characters = r.u32(44);
        // This offset counts from the start of the record, so the text may lie anywhere inside it
        // and need not follow the rectangle.
        const std::uint32_t stringAt = r.u32(48);
        run.options = r.u32(52);
        if (!(run.options & gdi::textNoRect))
            run.box = box(56);
        // Worked out in 64 bits: a claimed 4294967295 characters of two bytes must not wrap to a
        // small length that would pass the check on the next line.
        const std::int64_t length = std::int64_t(characters) * (run.utf16 ? 2 : 1);
        run.bytes = QByteArrayView(r.bytes(stringAt, length), length);
        sink.text(run);
        break;
    }
    default: break;  // bitmaps, regions, clipping, palettes, comments: not drawn
    }
}

// What read() learns by walking the records: whether anything is drawn, the window extent a
// plain WMF sets first, and the box its drawing covers; it also holds the total to the cap.
class Survey final : public MetafileRecordSink {
public:
    bool drawn = false;
    // Kept because a plain WMF states no size; read() takes the picture's size from this extent
    // when there is one.
    std::optional<QSizeF> firstWindowExt;
    // Holds (0, 0) and every point drawn at, after the window origin then in force.
    double left = 0, top = 0, right = 0, bottom = 0;

    void setWindowOrg(QPointF at) override { origin_ = at; }
    void offsetWindowOrg(QPointF by) override { origin_ += by; }
    void setWindowExt(QSizeF extent) override
    {
        // An extent with a zero side could not serve as a picture size, and the player skips it as
        // well.
        if (!firstWindowExt && extent.width() != 0 && extent.height() != 0)
            firstWindowExt = extent;
    }
    // Filling or stroking a path counts as drawing, though it adds nothing to the box; the figures
    // in the path were marked as they came.
    void fillPath(bool, bool) override { drawn = true; }
    // Moving alone draws nothing. The position is marked once a line or curve starts from it.
    void moveTo(QPointF at) override { position_ = at; }
    void lineTo(QPointF at) override
    {
        mark(position_);
        mark(at);
        position_ = at;
    }
    void rectangle(const QRectF& box, QSizeF) override { mark(box); }
    void ellipse(const QRectF& box) override { mark(box); }
    void arc(ArcShape shape, const QRectF& box, QPointF, QPointF) override
    {
        // This kind draws a line from the current position, which may lie outside the ellipse's
        // box.
        if (shape == ArcShape::ArcTo)
            mark(position_);
        mark(box);
    }
    // The centre is enough: this call comes only from EMF records, and an EMF's size is taken from
    // its header, not from this box.
    void angleArc(QPointF centre, double, double, double) override { mark(centre); }
    void poly(const std::vector<QPolygonF>& polygons, PolyShape shape) override
    {
        for (const QPolygonF& polygon : polygons) {
            count(polygon.size());
            for (const QPointF& at : polygon)
                mark(at);
        }
        // An empty polygon has no last point to move to.
        if ((shape == PolyShape::PolylineTo || shape == PolyShape::BezierTo) && !polygons[0].isEmpty()) {
            mark(position_);
            position_ = polygons[0].back();
        }
    }
    void text(const TextRun& run) override
    {
        count(run.bytes.size());
        mark(run.at);
    }
    void patternFill(const QRectF& box, std::uint32_t) override { mark(box); }
    void setPixel(QPointF at, const QColor&) override { mark(at); }

private:
    // The total runs over the whole file, points and text bytes together. Many records, each
    // within its own cap, therefore cannot add up to unbounded work for the player.
    void count(std::int64_t points)
    {
        points_ += points;
        if (points_ > Metafile::largestPointCount)
            refuse();
    }
    void mark(QPointF at)
    {
        drawn = true;
        // Taking off the origin makes drawings under different origins comparable: with the origin
        // at (100, 100), a point at (150, 130) is marked as (50, 30).
        at -= origin_;
        left = std::min(left, at.x());
        right = std::max(right, at.x());
        top = std::min(top, at.y());
        bottom = std::max(bottom, at.y());
    }
    void mark(const QRectF& box)
    {
        // Two opposite corners suffice, even for a flipped box, as mark() sorts out the smaller
        // and larger values.
        mark(box.topLeft());
        mark(box.bottomRight());
    }

    QPointF origin_;
    QPointF position_;
    std::int64_t points_ = 0;
};

// One side of the picture in pixels, or a refusal when it is 0 or beyond the bound.
int pictureSide(double pixels)
{
    // Written as a negation so that a value that is not a number is refused too. The added half
    // admits exactly those values that round down to the largest side.
    if (!(pixels > 0) || pixels >= double(largestPictureSide) + 0.5)
        refuse();
    // A side of 0.3 pixels rounds to 0 and becomes 1, since a picture needs at least one pixel
    // each way.
    return std::max(1, int(std::lround(pixels)));
}

QSize pictureSize(double width, double height)
{
    const QSize size(pictureSide(width), pictureSide(height));
    // Two sides within their own bound can still make too large an area, so the product is checked
    // too, in 64 bits.
    if (std::int64_t(size.width()) * size.height() > largestPicturePixels)
        refuse();
    return size;
}

QTransform rectToRect(const QRectF& from, const QRectF& to)
{
    // Neither side of `from` may be 0; frames and window extents are checked for that before they
    // get here. A negative side gives a negative factor and mirrors that axis. From a 200 by 100
    // box at the origin to 400 by 300, the factors are 2 and 3, so (50, 50) lands on (100, 150).
    const double sx = to.width() / from.width();
    const double sy = to.height() / from.height();
    return QTransform(sx, 0, 0, sy, to.left() - from.left() * sx, to.top() - from.top() * sy);
}

// A transform the records may set: finite, invertible, and not so large that points overflow.
bool isUsable(const QTransform& t)
{
    const double parts[] = {t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy()};
    for (const double part : parts)
        if (!std::isfinite(part) || std::abs(part) > 1e9)
            return false;
    // A determinant of 0 would flatten the picture to a line or a point.
    return t.determinant() != 0 && std::isfinite(t.determinant());
}

constexpr double smallestTextPixels = 1;     // smaller text is not drawn
constexpr double largestTextPixels = 4096;   // larger text is drawn this size
constexpr double defaultTextPixels = 12;     // for a font of height 0
// EMF indices have 32 bits and are held to the same size, so one record with a huge index cannot
// make the table grow without bound.
constexpr std::size_t largestObjectTable = 65536;  // a WMF's object indices are 16-bit
constexpr std::size_t deepestSavedState = 4096;

// Everything that saving and restoring a state covers. The object table and the path being built
// are kept outside it, so restoring a state leaves them as they are.
struct DeviceState {
    QPointF windowOrg;
    QSizeF windowExt{1, 1};
    // False until a window extent is known. A WMF then maps its surveyed box onto the target
    // instead of a window.
    bool hasWindowExt = false;
    QPointF viewportOrg;
    QSizeF viewportExt{1, 1};
    std::uint32_t mapMode = gdi::text;
    QTransform world;
    PenSpec pen;
    BrushSpec brush;
    FontSpec font;
    QColor textColour = Qt::black;
    QColor backgroundColour = Qt::white;
    bool opaque = true;
    // 0 places text to the right of and below the point that its record gives.
    std::uint32_t textAlign = 0;
    Qt::FillRule fillRule = Qt::OddEvenFill;
    // In logical units, so it is mapped again under whatever transform is in force when it is
    // used.
    QPointF position;
};

// A pen for drawing in the target's units, `scale` target pixels to a logical unit. Qt takes
// no pen 32768 or more wide; one that wide covers the largest picture anyway.
QPen qtPen(const PenSpec& spec, double scale)
{
    if ((spec.style & gdi::penStyleMask) == gdi::nullPen)
        return QPen(Qt::NoPen);
    QPen pen(spec.colour);
    // A pen 3 units wide at 2 pixels to the unit becomes 6 pixels wide.
    pen.setWidthF(std::clamp(spec.width * scale, 0.0, 32767.0));  // 0: one pixel at any scale
    Qt::PenStyle style = Qt::SolidLine;
    // A pen wider than one unit keeps its dashes only when made as a geometric pen.
    if (spec.width <= 1 || spec.geometric) {
        // Styles not listed here draw a solid line.
        switch (spec.style & gdi::penStyleMask) {
        case 1: style = Qt::DashLine; break;
        case 2: style = Qt::DotLine; break;
        case 3: style = Qt::DashDotLine; break;
        case 4: style = Qt::DashDotDotLine; break;
        case 8: style = Qt::DotLine; break;
        default: break;
        }
    }
    pen.setStyle(style);
    switch (spec.style & gdi::penCapMask) {
    case 0x100: pen.setCapStyle(Qt::SquareCap); break;
    case 0x200: pen.setCapStyle(Qt::FlatCap); break;
    default: pen.setCapStyle(Qt::RoundCap); break;
    }
    switch (spec.style & gdi::penJoinMask) {
    case 0x1000: pen.setJoinStyle(Qt::BevelJoin); break;
    case 0x2000: pen.setJoinStyle(Qt::MiterJoin); break;
    default: pen.setJoinStyle(Qt::RoundJoin); break;
    }
    return pen;
}

QBrush qtBrush(const BrushSpec& spec)
{
    if (spec.style == gdi::nullBrush)
        return QBrush(Qt::NoBrush);
    if (spec.style == gdi::hatchedBrush) {
        static constexpr Qt::BrushStyle hatches[] = {Qt::HorPattern, Qt::VerPattern,
                                                     Qt::FDiagPattern, Qt::BDiagPattern,
                                                     Qt::CrossPattern, Qt::DiagCrossPattern};
        // A hatch number beyond the six patterns falls through to a solid brush of the same
        // colour, so the shape still shows.
        if (spec.hatch < std::size(hatches))
            return QBrush(spec.colour, hatches[spec.hatch]);
    }
    return QBrush(spec.colour);
}

// Plays the records onto a painter. Every figure is mapped into the target's units when its
// record comes: a path keeps the transform each of its points was given under, text stays
// upright, and pen widths are in pixels.
class Player final : public MetafileRecordSink {
public:
    // What the player must know of the picture: which format it is, the source rectangle that
    // fills the target, whether that rectangle is a window, and the resolution that metric units
    // refer to. For an EMF the rectangle is in pixels of its original device.
    struct Frame {
        bool enhanced;
        QRectF rect;
        bool isWindow;
        QSizeF pixelsPerMillimetre;
    };

    Player(QPainter& painter, const QRectF& target, const Frame& frame)
        : painter_(painter), shapes_(painter), base_(painter.worldTransform()), target_(target), frame_(frame)
    {
        // The known window is in force from the start, so a WMF that never sets one still fills
        // the target. A window set by a record replaces it.
        if (!frame.enhanced && frame.isWindow) {
            state_.windowOrg = frame.rect.topLeft();
            state_.windowExt = frame.rect.size();
            state_.hasWindowExt = true;
        }
    }

    void setWindowOrg(QPointF at) override { state_.windowOrg = at; }
    void offsetWindowOrg(QPointF by) override { state_.windowOrg += by; }
    void setWindowExt(QSizeF extent) override
    {
        // A zero side would later be divided by, so the extent before it stays.
        if (extent.width() != 0 && extent.height() != 0) {
            state_.windowExt = extent;
            state_.hasWindowExt = true;
        }
    }
    void scaleWindowExt(double xNum, double xDenom, double yNum, double yDenom) override
    {
        // A WMF that has no window extent yet has nothing to scale.
        if (state_.hasWindowExt || frame_.enhanced)
            scale(state_.windowExt, xNum, xDenom, yNum, yDenom);
    }
    void setViewportOrg(QPointF at) override { state_.viewportOrg = at; }
    void setViewportExt(QSizeF extent) override
    {
        if (extent.width() != 0 && extent.height() != 0)
            state_.viewportExt = extent;
    }
    void scaleViewportExt(double xNum, double xDenom, double yNum, double yDenom) override
    {
        scale(state_.viewportExt, xNum, xDenom, yNum, yDenom);
    }
    void setMapMode(std::uint32_t mode) override
    {
        if (mode >= gdi::text && mode <= gdi::anisotropic)
            state_.mapMode = mode;
    }
    void setWorldTransform(const QTransform& transform) override
    {
        // A transform that cannot be used is ignored and the last good one stays, so one bad
        // record does not spoil the rest of the picture.
        if (isUsable(transform))
            state_.world = transform;
    }
    void modifyWorldTransform(const QTransform& transform, std::uint32_t mode) override
    {
        // GDI's matrices act on row vectors as Qt's do: "left" applies the new one first.
        if (mode == 1) {  // back to the identity, whatever the transform given
            state_.world = QTransform();
            return;
        }
        QTransform world;
        switch (mode) {
        case 2: world = transform * state_.world; break;
        case 3: world = state_.world * transform; break;
        case 4: world = transform; break;
        default: return;
        }
        // The product is tested as well as the new matrix. Scaling by 10 ten times uses harmless
        // matrices, but the product would reach 1e10 and is not taken over.
        if (isUsable(transform) && isUsable(world))
            state_.world = world;
    }

    void setBackgroundMode(std::uint32_t mode) override
    {
        if (mode == gdi::transparent || mode == gdi::opaque)
            state_.opaque = mode == gdi::opaque;
    }
    void setBackgroundColour(const QColor& colour) override { state_.backgroundColour = colour; }
    void setTextColour(const QColor& colour) override { state_.textColour = colour; }
    void setTextAlign(std::uint32_t align) override { state_.textAlign = align; }
    void setFillMode(std::uint32_t mode) override
    {
        if (mode == gdi::alternate || mode == gdi::winding)
            state_.fillRule = mode == gdi::winding ? Qt::WindingFill : Qt::OddEvenFill;
    }
    void saveState() override
    {
        // Each saved state is a full copy. Past the cap nothing more is stored, so a file made of
        // saves alone cannot fill the memory.
        if (saved_.size() < deepestSavedState)
            saved_.push_back(state_);
    }
    void restoreState(std::int32_t which) override
    {
        // Negative: that many states back; positive: the n-th state saved.
        const std::int64_t keep = which < 0 ? std::int64_t(saved_.size()) + which : std::int64_t(which) - 1;
        // With three states saved, -1 gives index 2, the latest, and 1 gives index 0, the oldest.
        // Zero or a state that does not exist changes nothing.
        if (which == 0 || keep < 0 || keep >= std::int64_t(saved_.size()))
            return;
        state_ = saved_[std::size_t(keep)];
        // Drops the restored state and those saved after it. With three saved, going back 2
        // restores index 1 and leaves one.
        saved_.resize(std::size_t(keep));
    }

    void createObject(std::optional<std::uint32_t> index, const ObjectSpec& object) override
    {
        // An object goes to the end of the table unless it names its slot or a freed one is
        // waiting. WMF records refer to objects by these numbers, so the choice must match: after
        // deleting object 1 of 0 to 2, the next one created becomes 1.
        std::size_t slot = objects_.size();
        if (index)
            slot = *index;
        else if (!free_.empty())
            slot = *free_.begin();
        if (slot >= largestObjectTable)
            return;
        if (slot >= objects_.size()) {
            // Slots skipped over are noted as free. Index 5 in an empty table leaves 0 to 4 free.
            for (std::size_t unused = objects_.size(); unused < slot; ++unused)
                free_.insert(unused);
            objects_.resize(slot + 1);
        }
        // The slot is in use from here on, whether it was free, new or is being overwritten.
        free_.erase(slot);
        objects_[slot] = object;
    }
    void selectObject(std::uint32_t index) override
    {
        // Only EMF indices can have this bit; those of a WMF have 16 bits.
        if (index & emf::stockObject) {
            selectStockObject(index & ~emf::stockObject);
            return;
        }
        if (index >= objects_.size() || !objects_[index])
            return;
        // The description is copied into the state, so a selected object may be deleted from the
        // table and still be drawn with. Other objects match none of these types, and selecting
        // them changes nothing.
        if (const auto* pen = std::get_if<PenSpec>(&*objects_[index]))
            state_.pen = *pen;
        else if (const auto* brush = std::get_if<BrushSpec>(&*objects_[index]))
            state_.brush = *brush;
        else if (const auto* font = std::get_if<FontSpec>(&*objects_[index]))
            state_.font = *font;
    }
    void deleteObject(std::uint32_t index) override
    {
        // Deleting twice has no effect, so `free_` holds only slots that are really empty.
        if (index < objects_.size() && objects_[index]) {
            objects_[index].reset();
            free_.insert(index);
        }
    }

    void beginPath() override
    {
        path_ = QPainterPath();
        inPath_ = true;
    }
    // The finished path stays in `path_` until it is painted, dropped or replaced by a new one.
    void endPath() override { inPath_ = false; }
    void closeFigure() override
    {
        if (inPath_)
            path_.closeSubpath();
    }
    void abortPath() override
    {
        path_ = QPainterPath();
        inPath_ = false;
    }
    void fillPath(bool fill, bool stroke) override
    {
        // Painting also ends a path that was left open.
        inPath_ = false;
        path_.setFillRule(state_.fillRule);
        // The path's points are already in the target's coordinates, so only the caller's
        // transform goes on top. Applying toTarget() here would map them twice.
        painter_.setWorldTransform(base_);
        setBackground();
        painter_.setPen(stroke ? qtPen(state_.pen, scaleOf(toTarget())) : QPen(Qt::NoPen));
        painter_.setBrush(fill ? qtBrush(state_.brush) : QBrush(Qt::NoBrush));
        shapes_.drawPath(path_);
        // Painting uses the path up; a second fill would find it empty.
        path_ = QPainterPath();
    }

    void moveTo(QPointF at) override
    {
        state_.position = at;
        // Inside a path a move starts a new figure. Outside one the position alone is enough, as
        // lineTo() begins its own path there.
        if (inPath_)
            path_.moveTo(toTarget().map(at));
    }
    void lineTo(QPointF at) override
    {
        QPainterPath line(state_.position);
        line.lineTo(at);
        state_.position = at;
        drawFigure(line);
    }
    void rectangle(const QRectF& box, QSizeF corner) override
    {
        QPainterPath path;
        // Qt takes radii while the record gives the whole width and height of the corner ellipse,
        // so both are halved: a corner of 20 by 10 has radii 10 and 5.
        if (corner.isNull())
            path.addRect(box.normalized());
        else
            path.addRoundedRect(box.normalized(), std::abs(corner.width()) / 2,
                                std::abs(corner.height()) / 2);
        drawShape(path);
    }
    void ellipse(const QRectF& box) override
    {
        QPainterPath path;
        path.addEllipse(box.normalized());
        drawShape(path);
    }
    void arc(ArcShape shape, const QRectF& given, QPointF start, QPointF end) override
    {
        // The arc runs anticlockwise as seen, from where the ray from the centre to `start`
        // crosses the ellipse to where the ray to `end` does. Qt's angles are those of the
        // ellipse's parameter, so each ray's angle is converted.
        const QRectF box = given.normalized();
        const QPointF centre = box.center();
        const double rx = box.width() / 2;
        const double ry = box.height() / 2;
        const auto angleOf = [&](QPointF at) {
            // Each offset is multiplied by the other radius, and y is negated because it grows
            // downwards. With radii 100 and 50, a point 100 right and 50 up gives atan2(5000,
            // 5000), which is 45 degrees, while the ray itself rises by about 27.
            return std::atan2(-(at.y() - centre.y()) * rx, (at.x() - centre.x()) * ry) * 180 / std::numbers::pi;
        };
        const double from = angleOf(start);
        double sweep = angleOf(end) - from;
        // Leaves a sweep above 0 and up to 360. From 90 to 0 degrees it becomes 270, and equal
        // points give the whole ellipse.
        if (sweep <= 0)
            sweep += 360;
        // Taking off a full turn keeps both end points and goes round the other way: 270 becomes
        // -90.
        if (toTarget().determinant() < 0)  // the picture is mirrored: anticlockwise in it is clockwise
            sweep -= 360;
        // A whole ellipse reaches 0 in a mirrored picture and would vanish, so it is set back to a
        // full turn.
        if (sweep == 0)
            sweep = -360;

        QPainterPath path;
        switch (shape) {
        // From a point already in the path, arcTo() adds a line to the start of the curve: the
        // first side of the pie, or the lead-in of ArcTo. The other kinds jump to the start, so
        // that no such line appears.
        case ArcShape::Pie: path.moveTo(centre); break;
        case ArcShape::ArcTo: path.moveTo(state_.position); break;
        default: path.arcMoveTo(box, from); break;
        }
        path.arcTo(box, from, sweep);
        if (shape == ArcShape::ArcTo) {
            state_.position = path.currentPosition();
            drawFigure(path);
        } else if (shape == ArcShape::Arc) {
            drawFigure(path);
        } else {
            // Closing returns to the first point of the path, which is the centre for a pie and
            // the start of the curve for a chord.
            path.closeSubpath();
            drawShape(path);
        }
    }
    void angleArc(QPointF centre, double radius, double startAngle, double sweepAngle) override
    {
        // Clamping would not remove a value that is not a number, so such an arc is left out.
        if (!std::isfinite(startAngle) || !std::isfinite(sweepAngle))
            return;
        // Starting at the current position makes arcTo() draw the line that leads to the curve.
        // The sweep is held to one turn either way, since more would only retrace the circle.
        QPainterPath path(state_.position);
        path.arcTo(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius),
                   startAngle, std::clamp(sweepAngle, -360.0, 360.0));
        state_.position = path.currentPosition();
        drawFigure(path);
    }
    void poly(const std::vector<QPolygonF>& polygons, PolyShape shape) override
    {
        QPainterPath path;
        path.setFillRule(state_.fillRule);
        for (const QPolygonF& points : polygons) {
            // An empty polygon has no first or last point for the cases below to use.
            if (points.isEmpty())
                continue;
            switch (shape) {
            case PolyShape::Polyline: path.addPolygon(points); break;
            case PolyShape::Polygon:
                path.addPolygon(points);
                path.closeSubpath();
                break;
            case PolyShape::PolylineTo:
                path.moveTo(state_.position);
                for (const QPointF& at : points)
                    path.lineTo(at);
                state_.position = points.back();
                break;
            case PolyShape::Bezier:
            case PolyShape::BezierTo: {
                qsizetype next = 0;
                if (shape == PolyShape::Bezier)
                    path.moveTo(points[next++]);
                else
                    path.moveTo(state_.position);
                // Each curve takes three points: two controls and an end. A Bezier of 7 points
                // starts at the first and makes two curves. One or two points left over are not
                // drawn.
                for (; next + 3 <= points.size(); next += 3)
                    path.cubicTo(points[next], points[next + 1], points[next + 2]);
                // The position moves to the end of the last whole curve, and stays where it was
                // when there was none.
                if (shape == PolyShape::BezierTo && next > 0)
                    state_.position = points[next - 1];
                break;
            }
            }
        }
        if (shape == PolyShape::Polygon)
            drawShape(path);
        else
            drawFigure(path);
    }
    void text(const TextRun& run) override;
    const BoundedShapePainter::Tally& shapes() const { return shapes_.tally(); }
    void patternFill(const QRectF& box, std::uint32_t operation) override
    {
        // The operation chooses the paint: the current brush, plain black or plain white. Other
        // operations would need the pixels already there, and nothing is drawn for them.
        QBrush brush = qtBrush(state_.brush);
        if (operation == gdi::blackness)
            brush = QBrush(Qt::black);
        else if (operation == gdi::whiteness)
            brush = QBrush(Qt::white);
        else if (operation != gdi::patCopy)
            return;
        if (inPath_)
            return;
        // Here the painter does the mapping, logical units to target and then the caller's
        // transform, so a rectangle under a rotation is turned with it.
        painter_.setWorldTransform(toTarget() * base_);
        setBackground();
        painter_.fillRect(box.normalized(), brush);
    }
    void setPixel(QPointF at, const QColor& colour) override
    {
        if (inPath_)
            return;
        // One logical unit may be smaller than a pixel. At a scale of one half it would cover a
        // quarter of one and look faint, so it is widened to a full unit of the target.
        QRectF pixel = toTarget().mapRect(QRectF(at, QSizeF(1, 1)));
        pixel.setSize(pixel.size().expandedTo(QSizeF(1, 1)));
        painter_.setWorldTransform(base_);
        painter_.fillRect(pixel, colour);
    }

private:
    static void scale(QSizeF& extent, double xNum, double xDenom, double yNum, double yDenom)
    {
        if (xDenom == 0 || yDenom == 0)
            return;
        const QSizeF scaled(extent.width() * xNum / xDenom, extent.height() * yNum / yDenom);
        // Both sides must stay other than 0, since they are divided by later, and within a bound,
        // so repeated scaling cannot run off to infinity. Otherwise the old extent stays.
        if (scaled.width() != 0 && scaled.height() != 0 && std::abs(scaled.width()) < 1e12
            && std::abs(scaled.height()) < 1e12)
            extent = scaled;
    }

    // The square root of the change in area, one average factor for both directions: factors of 2
    // and 8 give 4. Pen widths use it.
    static double scaleOf(const QTransform& t) { return std::sqrt(std::abs(t.determinant())); }

    // Logical units to the target's coordinates.
    QTransform toTarget() const
    {
        if (!frame_.enhanced) {
            // Without a window extent the surveyed box stands in. The survey took the window
            // origin off each point, so the box is moved by the origin in force to meet the points
            // again.
            const QRectF window = state_.hasWindowExt ? QRectF(state_.windowOrg, state_.windowExt)
                                                      : frame_.rect.translated(state_.windowOrg);
            return rectToRect(window, target_);
        }
        // Read from left to right: the world transform, then the mapping mode, then the original
        // device's pixels to the target. Another order would scale the shifts wrongly.
        return state_.world * page() * rectToRect(frame_.rect, target_);
    }

    // EMF: logical units (after the world transform) to pixels of the device it was made on.
    QTransform page() const
    {
        // Text mode and unknown modes keep one unit to the pixel, with y downwards.
        double sx = 1;
        double sy = 1;
        // Units of a fixed physical size. Their y axis points up, hence the minus sign. At 96
        // pixels to the inch, a tenth of a millimetre is about 0.378 pixels.
        const auto fixed = [&](double millimetresPerUnit) {
            sx = frame_.pixelsPerMillimetre.width() * millimetresPerUnit;
            sy = -frame_.pixelsPerMillimetre.height() * millimetresPerUnit;
        };
        switch (state_.mapMode) {
        case gdi::loMetric: fixed(0.1); break;
        case gdi::hiMetric: fixed(0.01); break;
        case gdi::loEnglish: fixed(0.254); break;
        case gdi::hiEnglish: fixed(0.0254); break;
        case gdi::twips: fixed(25.4 / 1440); break;
        case gdi::isotropic:
        case gdi::anisotropic:
            // A viewport 200 wide over a window 100 wide gives 2 pixels to the unit. Zero extents
            // are never stored, so the division is defined.
            sx = state_.viewportExt.width() / state_.windowExt.width();
            sy = state_.viewportExt.height() / state_.windowExt.height();
            if (state_.mapMode == gdi::isotropic) {
                // Keeps circles round by using the smaller factor both ways, each with its own
                // sign: 2 and -3 become 2 and -2.
                const double both = std::min(std::abs(sx), std::abs(sy));
                sx = std::copysign(both, sx);
                sy = std::copysign(both, sy);
            }
            break;
        default: break;
        }
        // The shift puts the window origin on the viewport origin. With factor 2, window origin 10
        // and viewport origin 5 it is -15, so 10 maps to 5.
        return QTransform(sx, 0, 0, sy, state_.viewportOrg.x() - state_.windowOrg.x() * sx,
                          state_.viewportOrg.y() - state_.windowOrg.y() * sy);
    }

    void setBackground()
    {
        // In opaque mode the background colour shows between the strokes of a dashed line or a
        // hatch.
        painter_.setBackgroundMode(state_.opaque ? Qt::OpaqueMode : Qt::TransparentMode);
        painter_.setBackground(state_.backgroundColour);
    }

    // A closed shape: outlined with the pen and filled with the brush.
    void drawShape(const QPainterPath& path) { draw(path, true); }
    // Lines: the pen only.
    void drawFigure(const QPainterPath& path) { draw(path, false); }

    void draw(const QPainterPath& logical, bool closed)
    {
        // One transform serves the mapping and the pen width, both taken from the state as it is
        // now.
        const QTransform full = toTarget();
        // While a path is being built nothing is painted. The figure is stored already mapped, so
        // a later change of transform does not move it.
        if (inPath_) {
            const QPainterPath mapped = full.map(logical);
            // Lines that start where the path being built ends carry on its figure.
            if (!closed && path_.elementCount() > 0 && mapped.elementCount() > 0
                && QPointF(mapped.elementAt(0)) == path_.currentPosition())
                path_.connectPath(mapped);
            else
                path_.addPath(mapped);
            return;
        }
        painter_.setWorldTransform(base_);
        setBackground();
        painter_.setPen(qtPen(state_.pen, scaleOf(full)));
        // Open lines get an empty brush, because Qt would otherwise fill the area they enclose.
        painter_.setBrush(closed ? qtBrush(state_.brush) : QBrush(Qt::NoBrush));
        shapes_.drawPath(full.map(logical));
    }

    // Builds the selected font in pixels of the target, or returns nothing when the text would be
    // too small to draw.
    std::optional<QFont> fontFor(const QTransform& full) const
    {
        const FontSpec& spec = state_.font;
        QFont font;
        if (!spec.face.isEmpty())
            font.setFamily(spec.face);
        // A weight of 0 or less means none was given. Qt accepts weights up to 1000.
        font.setWeight(spec.weight <= 0 ? QFont::Normal : QFont::Weight(std::min(spec.weight, 1000)));
        font.setItalic(spec.italic);
        font.setUnderline(spec.underline);
        font.setStrikeOut(spec.strikeOut);
        // Measures how long one vertical logical unit is on the target, which stays right under
        // rotation. A height of -12 at 2 pixels to the unit gives 24 pixels.
        const double unit = QLineF(full.map(QPointF(0, 0)), full.map(QPointF(0, 1))).length();
        double pixels = defaultTextPixels;
        if (spec.height < 0) {
            pixels = -spec.height * unit;
        } else if (spec.height > 0) {
            // A cell height counts the leading above the characters: measure how much.
            font.setPixelSize(100);
            const QFontMetricsF metrics(font);
            // If ascent and descent come to 125 at a size of 100, a cell of 20 pixels needs a font
            // of 16. The lower bound of 1 avoids a division by 0.
            pixels = spec.height * unit * 100 / std::max(1.0, metrics.ascent() + metrics.descent());
        }
        // Written as a negation so that a size that is not a number also means no font.
        if (!(pixels >= smallestTextPixels))
            return std::nullopt;
        font.setPixelSize(int(std::lround(std::min(pixels, largestTextPixels))));
        return font;
    }

    // `which` comes without the stock bit. Numbers not listed leave the selection as it was.
    void selectStockObject(std::uint32_t which)
    {
        switch (which) {
        case 0: state_.brush = BrushSpec{gdi::solidBrush, Qt::white, 0}; break;
        case 1: state_.brush = BrushSpec{gdi::solidBrush, QColor(192, 192, 192), 0}; break;
        case 2: state_.brush = BrushSpec{gdi::solidBrush, QColor(128, 128, 128), 0}; break;
        case 3: state_.brush = BrushSpec{gdi::solidBrush, QColor(64, 64, 64), 0}; break;
        case 4: state_.brush = BrushSpec{gdi::solidBrush, Qt::black, 0}; break;
        case 5: state_.brush = BrushSpec{gdi::nullBrush, Qt::black, 0}; break;
        case 6: state_.pen = PenSpec{0, 0, Qt::white, false}; break;
        case 7: state_.pen = PenSpec{0, 0, Qt::black, false}; break;
        case 8: state_.pen = PenSpec{gdi::nullPen, 0, Qt::black, false}; break;
        case 10:
        case 11:
        case 16: state_.font = FontSpec{}; state_.font.face = QStringLiteral("monospace"); break;
        case 12:
        case 13:
        case 14:
        case 17: state_.font = FontSpec{}; break;
        default: break;
        }
    }

    QPainter& painter_;
    // Paints on the same painter and keeps the tally that draw() hands back.
    BoundedShapePainter shapes_;
    const QTransform base_;  // the caller's transform, kept under everything drawn
    const QRectF target_;
    const Frame frame_;
    DeviceState state_;
    std::vector<DeviceState> saved_;
    // An entry without a value is a free slot. Positions are the object numbers used in the file,
    // so entries are never moved or removed.
    std::vector<std::optional<ObjectSpec>> objects_;
    std::set<std::size_t> free_;  // empty slots below objects_.size()
    bool inPath_ = false;
    QPainterPath path_;  // in the target's coordinates
};

void Player::text(const TextRun& run)
{
    if (inPath_)
        return;
    const QTransform full = toTarget();
    // The box is filled before the checks on text and font, so a record with an empty string still
    // paints its background.
    if (run.box && (run.options & gdi::textOpaque)) {
        painter_.setWorldTransform(full * base_);
        painter_.fillRect(run.box->normalized(), state_.backgroundColour);
    }
    const QString text = run.utf16 ? decodeUtf16(run.bytes) : decodeText(run.bytes, state_.font.charSet);
    const std::optional<QFont> font = fontFor(full);
    if (text.isEmpty() || !font)
        return;

    // The clip, font and pen set below belong to this text alone. Without the save and the
    // restore, the clip would cut off later figures.
    painter_.save();
    if (run.box && (run.options & gdi::textClipped)) {
        // The clip box is in logical units, so it is set under the full transform. Qt keeps the
        // clip when the transform is changed further down.
        painter_.setWorldTransform(full * base_);
        painter_.setClipRect(run.box->normalized(), Qt::IntersectClip);
    }
    const bool fromPosition = state_.textAlign & gdi::textUpdatesPosition;
    // Only the anchor is mapped; the letters are laid out in pixels around it, so a flipped or
    // stretched picture does not distort them.
    const QPointF at = full.map(fromPosition ? state_.position : run.at);
    QTransform turn;
    // The angle is anticlockwise in tenths of a degree, while Qt turns clockwise when y points
    // down: 900 becomes -90.
    turn.rotate(-(state_.font.escapement / 10.0));
    // The turn comes first, so the text rotates about its anchor and is then moved into place.
    painter_.setWorldTransform(turn * QTransform::fromTranslate(at.x(), at.y()) * base_);
    painter_.setFont(*font);
    const QFontMetricsF metrics(*font, painter_.device());
    const double width = metrics.horizontalAdvance(text);
    double x = 0;
    // `x` is where the text starts relative to the anchor, and `advance` how far the position
    // moves afterwards. For text 80 wide they are 0 and 80 from the left, -40 and 0 when centred,
    // -80 and -80 from the right.
    double advance = width;
    if ((state_.textAlign & gdi::textCentre) == gdi::textCentre) {
        x = -width / 2;
        advance = 0;
    } else if (state_.textAlign & gdi::textRight) {
        x = -width;
        advance = -width;
    }
    // Qt places text by its baseline. With the anchor at the top, the baseline lies one ascent
    // below it; with the anchor at the bottom, one descent above it.
    double y = metrics.ascent();
    if ((state_.textAlign & gdi::textBaseline) == gdi::textBaseline)
        y = 0;
    else if (state_.textAlign & gdi::textBottom)
        y = -metrics.descent();
    if (state_.opaque)
        painter_.fillRect(QRectF(x, y - metrics.ascent(), width, metrics.ascent() + metrics.descent()),
                          state_.backgroundColour);
    // The background has just been painted at the full height of the line, so the text itself is
    // drawn without one.
    painter_.setBackgroundMode(Qt::TransparentMode);
    painter_.setPen(state_.textColour);
    painter_.drawText(QPointF(x, y), text);
    painter_.restore();

    // The new position is found on the target, along the turned baseline, and taken back to
    // logical units, where positions are kept. Text placed by its own record leaves the position
    // alone.
    if (fromPosition) {
        bool invertible = false;
        const QTransform back = full.inverted(&invertible);
        if (invertible)
            state_.position = back.map(at + turn.map(QPointF(advance, 0)));
    }
}

}  // namespace

// Sets the kind and the list of records, and for a file with the placeable header also the size
// and the frame. A plain WMF leaves those two for read() to find by the survey.
void Metafile::readWmfHeaders()
{
    const Fields file(file_.constData(), file_.size());
    kind_ = Kind::Wmf;
    std::int64_t at = 0;
    if (file.has(0, 4) && file.u32(0) == wmf::placeableKey) {
        // Key, handle, bounding box, units per inch, reserved, then a checksum that is the
        // exclusive or of the ten 16-bit words before it.
        std::uint16_t checksum = 0;
        for (int word = 0; word < 10; ++word)
            checksum ^= file.u16(2 * word);
        if (checksum != file.u16(20))
            refuse();
        const std::uint16_t unitsPerInch = file.u16(14);
        if (unitsPerInch == 0)
            refuse();
        const QRectF box(QPointF(file.i16(6), file.i16(8)), QPointF(file.i16(10), file.i16(12)));
        // At 1440 units to the inch, a box 2880 wide gives 192 pixels. The box may be stored
        // flipped, so its size is taken without sign.
        size_ = pictureSize(std::abs(box.width()) * 96 / unitsPerInch,
                            std::abs(box.height()) * 96 / unitsPerInch);
        // The frame keeps the signs of the box, so that a flipped box also flips the drawing.
        frame_ = box;
        frameIsWindow_ = true;
        at = 22;
    }
    // Type (in memory or on disk), header size in 16-bit words, version; then the file's size,
    // the object count and the largest record, which the records themselves make plain.
    const std::uint16_t type = file.u16(at);
    // Nine words are the 18 bytes skipped below.
    if ((type != 1 && type != 2) || file.u16(at + 2) != 9
        || (file.u16(at + 4) != 0x0100 && file.u16(at + 4) != 0x0300))
        refuse();
    file.bytes(at, 18);
    at += 18;
    while (at < file.size()) {
        const std::uint32_t words = file.u32(at);
        const std::uint16_t function = file.u16(at + 4);
        const std::int64_t bytes = std::int64_t(words) * 2;
        // Sizes count 16-bit words. Three words hold the size and the function alone, so less is
        // malformed, and a size of 0 would keep this loop from advancing.
        if (words < 3 || bytes > file.size() - at)
            refuse();
        // Anything after the end record is ignored. A file that stops cleanly after a whole record
        // is accepted without one.
        if (function == wmf::eof)
            break;
        if (std::int64_t(records_.size()) >= largestRecordCount)
            refuse();
        // Only the place and the length are kept; the bytes stay in `file_` and are decoded anew
        // in each pass.
        records_.push_back({at, bytes});
        at += bytes;
    }
}

// Finds the size and the frame from the header, then lists the records. The size is in pixels at
// 96 to the inch, while the frame stays in pixels of the original device.
void Metafile::readEmfHeaders()
{
    const Fields file(file_.constData(), file_.size());
    kind_ = Kind::Emf;
    const std::uint32_t headerSize = file.u32(4);
    // The header must hold the fields read below, fit in the file and end on a multiple of four
    // bytes, as records do.
    if (headerSize < emf::smallestHeader || headerSize % 4 != 0 || headerSize > file.size()
        || file.u32(40) != emf::signature)
        refuse();
    const Fields header(file_.constData(), headerSize);
    // Widened to 64 bits, so the differences taken below cannot overflow, even between the two
    // ends of the 32-bit range.
    const auto box = [&header](std::int64_t at) {
        return std::array<std::int64_t, 4>{header.i32(at), header.i32(at + 4), header.i32(at + 8),
                                           header.i32(at + 12)};
    };
    const auto [boundsLeft, boundsTop, boundsRight, boundsBottom] = box(8);
    const auto [frameLeft, frameTop, frameRight, frameBottom] = box(24);
    // The device the picture was made on, in pixels and in millimetres.
    const double devicePixelsX = header.i32(72), devicePixelsY = header.i32(76);
    const double deviceMillimetresX = header.i32(80), deviceMillimetresY = header.i32(84);
    constexpr double pixelsPerMillimetreAt96 = 96 / 25.4;
    // Stands in when the header gives no usable device size, and keeps the divisions below away
    // from 0.
    devicePixelsPerMillimetre_ = QSizeF(pixelsPerMillimetreAt96, pixelsPerMillimetreAt96);
    if (devicePixelsX > 0 && devicePixelsY > 0 && deviceMillimetresX > 0 && deviceMillimetresY > 0)
        devicePixelsPerMillimetre_ = QSizeF(devicePixelsX / deviceMillimetresX,
                                            devicePixelsY / deviceMillimetresY);

    // The frame is preferred because it is a physical size. 10000 hundredths of a millimetre are
    // 100 mm, or 378 pixels at 96 to the inch.
    if (frameRight > frameLeft && frameBottom > frameTop) {
        // Hundredths of a millimetre.
        size_ = pictureSize(double(frameRight - frameLeft) * pixelsPerMillimetreAt96 / 100,
                            double(frameBottom - frameTop) * pixelsPerMillimetreAt96 / 100);
        // Records end up in device pixels once the mapping mode is applied, so the frame is turned
        // into the same unit.
        const double sx = devicePixelsPerMillimetre_.width() / 100;
        const double sy = devicePixelsPerMillimetre_.height() / 100;
        frame_ = QRectF(QPointF(frameLeft * sx, frameTop * sy), QPointF(frameRight * sx, frameBottom * sy));
    } else if (boundsRight >= boundsLeft && boundsBottom >= boundsTop) {
        // Device pixels, both edges included.
        const double width = double(boundsRight - boundsLeft + 1);
        const double height = double(boundsBottom - boundsTop + 1);
        size_ = pictureSize(width * pixelsPerMillimetreAt96 / devicePixelsPerMillimetre_.width(),
                            height * pixelsPerMillimetreAt96 / devicePixelsPerMillimetre_.height());
        frame_ = QRectF(double(boundsLeft), double(boundsTop), width, height);
    } else {
        refuse();
    }

    std::int64_t at = headerSize;
    while (at < file.size()) {
        const std::uint32_t type = file.u32(at);
        const std::uint32_t size = file.u32(at + 4);
        // Eight bytes hold the type and the size. The lower bound also makes sure that each turn
        // of the loop moves on.
        if (size < 8 || size % 4 != 0 || size > file.size() - at)
            refuse();
        if (type == emf::eof)
            break;
        if (std::int64_t(records_.size()) >= largestRecordCount)
            refuse();
        records_.push_back({at, size});
        at += size;
    }
}

// Decodes the listed records in file order and passes each to the sink. Without a function for
// `outOfTime` it runs to the end.
void Metafile::play(MetafileRecordSink& sink, const std::function<bool()>& outOfTime) const
{
    for (const Record& record : records_) {
        // Asked between records only, so a record that has begun is finished.
        if (outOfTime && outOfTime())
            return;
        // The view covers one record, so a field beyond its end is refused even if the file goes
        // on.
        const Fields fields(file_.constData() + record.offset, record.size);
        if (kind_ == Kind::Emf)
            decodeEmfRecord(fields.u32(0), fields, sink);
        else
            decodeWmfRecord(fields.u16(4), fields.from(6), sink);
    }
}

Metafile Metafile::read(const QByteArray& file)
{
    Metafile picture;
    picture.file_ = file;
    const Fields whole(file.constData(), file.size());
    // An EMF begins with the number of its header record as 32 bits. A plain WMF of type 1 starts
    // with the words 1 and 9, which read together are 0x00090001, so the two do not clash.
    if (whole.has(0, 4) && whole.u32(0) == emf::header)
        picture.readEmfHeaders();
    else
        picture.readWmfHeaders();

    Survey survey;
    // Runs without a time limit: stopping early could leave a malformed record unnoticed and the
    // box too small.
    picture.play(survey, {});
    picture.hasDrawing_ = survey.drawn;
    if (picture.kind_ == Kind::Wmf && !picture.frameIsWindow_) {
        if (survey.firstWindowExt) {
            // The first window extent becomes the picture, from (0, 0), with one logical unit to
            // the pixel.
            picture.frame_ = QRectF(QPointF(), *survey.firstWindowExt);
            picture.frameIsWindow_ = true;
        } else {
            // With no window set, the box of everything drawn is used. It is not marked as a
            // window, so the player moves it along with the window origin.
            picture.frame_ = QRectF(QPointF(survey.left, survey.top), QPointF(survey.right, survey.bottom));
        }
        // Also refuses a drawing without width or height, so the frame can be divided by later.
        picture.size_ = pictureSize(std::abs(picture.frame_.width()), std::abs(picture.frame_.height()));
    }
    return picture;
}

BoundedShapePainter::Tally Metafile::draw(QPainter& painter, const QRectF& target) const
{
    // An empty target has nothing to show and would make every scale 0. The test also turns away
    // sizes that are not numbers.
    if (!(target.width() > 0 && target.height() > 0))
        return {};
    BoundedShapePainter::Tally tally;
    painter.save();
    // Figures may reach beyond the frame; the clip keeps them inside the target and within any
    // clip the caller has set.
    painter.setClipRect(target, Qt::IntersectClip);
    if (hasDrawing_) {
        Player player(painter, target,
                      {kind_ == Kind::Emf, frame_, frameIsWindow_, devicePixelsPerMillimetre_});
        // Each record is bounded, but many large shapes on a large picture could still take
        // minutes: a picture still unfinished after a few seconds is shown as far as it got.
        QElapsedTimer drawing;
        drawing.start();
        play(player, [&] { return drawing.elapsed() > drawingBudgetMs; });
        // Taken while the player still exists, as the tally belongs to it.
        tally = player.shapes();
    } else {
        // Nothing to show: a thin grey frame, so the user sees where the picture lies.
        painter.setPen(QPen(QColor(160, 160, 160), 0));
        painter.setBrush(Qt::NoBrush);
        // One less each way, so that the right and bottom lines fall inside the clip.
        painter.drawRect(QRectF(target.left(), target.top(), target.width() - 1, target.height() - 1));
    }
    painter.restore();
    return tally;
}

}  // namespace brisolt
