/*
 * Gathers the looks, faces, colours and colour-and-background pairs of a walk of the formats,
 * numbers them, and writes them as automatic styles. format() and formatsInColours() fill the
 * tables, then numberPairs() decides between one table of all pairs and numbering them in turn,
 * and the write methods follow that choice. Numbering in turn keeps no full list, so the pairs'
 * styles come from a further walk, whose numbers hold for the text only if both walks meet the
 * pairs in the same order.
 */
#include "documents/odt_styles.h"

#include "documents/markup.h"
#include "documents/odf_text.h"

#include <array>
#include <charconv>

namespace brisolt {
namespace {

enum StyleBit { bold = 1, italic = 2, underline = 4, strikeOut = 8 };

// Packs the four styles into one number for the look's key: bold and underlined gives 1 + 4 = 5.
int styleBitsOf(const RunFormat& format)
{
    return (format.bold ? bold : 0) | (format.italic ? italic : 0) | (format.underline ? underline : 0)
           | (format.strikeOut ? strikeOut : 0);
}

// The generic family a reader falls back on when it lacks the face.
std::string_view genericFamily(QFont::StyleHint kind)
{
    switch (kind) {
    case QFont::Serif: return "roman";
    case QFont::SansSerif: return "swiss";
    case QFont::TypeWriter: return "modern";
    case QFont::Cursive: return "script";
    case QFont::Decorative: return "decorative";
    default: return "system";
    }
}

void appendColour(ChunkedOutput& out, std::uint32_t colour)
{
    // putHexColour() writes straight into the output's buffer, so room for its 7 bytes must be
    // there first; the end it returns tells the output how far to move on.
    out.ensure(7);
    out.advance(putHexColour(out.next(), colour));
}

// The text style "Dn" of a pair.
void appendPairStyle(ChunkedOutput& out, int number, std::uint64_t pair)
{
    const std::uint32_t colour = ColourPairNumbering::colourOf(pair);
    out.append("<style:style style:name=\"D");
    out.appendNumber(number);
    out.append("\" style:family=\"text\"><style:text-properties");
    // The automatic colour has no value to write, so the style names the background alone.
    if (colour != ColourPairNumbering::automaticColour) {
        out.append(" fo:color=\"");
        appendColour(out, colour);
        out.append("\"");
    }
    out.append(" fo:background-color=\"");
    appendColour(out, ColourPairNumbering::backgroundOf(pair));
    out.append("\"/></style:style>");
}

// Hands `meet` the key of each format of formatsInColours() that is on a background.
template <typename Meet>
void meetPairs(const RunFormat& look, std::span<const QRgb> colours, std::span<const QRgb> backgrounds, Meet& meet)
{
    // The backgrounds, where given, run parallel to the colours, and take precedence over the
    // look's own, which otherwise holds for every colour. With neither, nothing is met.
    for (std::size_t i = 0; i < colours.size(); ++i) {
        if (!backgrounds.empty())
            meet(ColourPairNumbering::keyOf(colours[i], backgrounds[i]));
        else if (look.background)
            meet(ColourPairNumbering::keyOf(colours[i], *look.background));
    }
}

// The pairs of a walk of the formats, each handed to `meet` as a key.
template <typename Meet>
class PairsOfFormats : public RunFormatSink {
public:
    explicit PairsOfFormats(Meet meet) : meet_(std::move(meet)) {}

    void format(const RunFormat& format) override
    {
        if (format.background)
            meet_(ColourPairNumbering::keyOfRun(format.colour, *format.background));
    }
    void formatsInColours(const RunFormat& look, std::span<const QRgb> colours,
                          std::span<const QRgb> backgrounds) override
    {
        meetPairs(look, colours, backgrounds, meet_);
    }

private:
    Meet meet_;
};

}  // namespace

OdtStyles::LookKey::LookKey(const RunFormat& format)
    : family(format.face.family), kind(format.face.kind), pointSize(format.pointSize), styles(styleBitsOf(format))
{
}

OdtStyles::OdtStyles(const Face& defaultFace)
{
    // The default face goes in before any look's, which makes it F0.
    faceOf(defaultFace);
}

// Only the family tells faces apart: a later face of the same family but another kind gets the
// first one's number, and its kind is not kept.
int OdtStyles::faceOf(const Face& face)
{
    const auto found = faceNumbers_.constFind(face.family);
    if (found != faceNumbers_.constEnd())
        return *found;
    const int number = int(faces_.size());
    faces_.push_back(face);
    faceNumbers_.insert(face.family, number);
    return number;
}

void OdtStyles::format(const RunFormat& format)
{
    if (format.background)
        pairRepeats_.meet(ColourPairNumbering::keyOfRun(format.colour, *format.background));
    else if (format.colour)
        colours_.add(*format.colour);
    // Runs that stay in the last look stop here, without building a key and hashing it. lastLook_
    // counts from 1, hence the - 1, and is above 0 once there is a look.
    if (!looks_.empty() && sameLook(format, looks_[lastLook_ - 1]))
        return;
    const LookKey key(format);
    const auto found = lookNumbers_.constFind(key);
    if (found != lookNumbers_.constEnd()) {
        lastLook_ = *found;
        return;
    }
    looks_.push_back(format);
    // One look serves runs of many colours, so those of the run that happened to bring it are
    // dropped.
    looks_.back().colour.reset();
    looks_.back().background.reset();
    faceOfLook_.push_back(faceOf(format.face));
    // Taken after the push, so the first look is number 1, leaving 0 to mean none.
    lastLook_ = int(looks_.size());
    lookNumbers_.insert(key, lastLook_);
}

void OdtStyles::formatsInColours(const RunFormat& look, std::span<const QRgb> colours,
                                 std::span<const QRgb> backgrounds)
{
    if (colours.empty())
        return;
    // Passing the first colour through format() registers the look, or finds it again, before the
    // colours are handled in bulk.
    RunFormat first = look;
    first.colour = colours.front();
    if (!backgrounds.empty())
        first.background = backgrounds.front();
    format(first);
    if (backgrounds.empty() && !look.background) {
        colours_.add(colours);
        return;
    }
    const auto meet = [this](std::uint64_t pair) { pairRepeats_.meet(pair); };
    meetPairs(look, colours, backgrounds, meet);
}

void OdtStyles::numberPairs(const StyledRuns& runs)
{
    // Numbered as they come, a pair met before from far costs the file a style more; numbered
    // once, each pair costs a table of them all, 16 to 24 bytes a pair. Where more than one in 8
    // may have come before, and at most two million are surely new (a table under 50 MB), the
    // table costs less than the styles it saves.
    const std::size_t surelyNew = pairRepeats_.met() - pairRepeats_.doubtful();
    // With 1000 pairs met, 200 of them doubtful, 1600 > 1000 and the 800 surely new are within the
    // limit, so each is numbered once; with 100 doubtful, 800 falls short and they are numbered in
    // turn. A text without pairs gives 0 > 0, and needs no second walk.
    pairsOnce_ = 8 * pairRepeats_.doubtful() > pairRepeats_.met() && surelyNew <= (std::size_t(1) << 21);
    pairRepeats_.clear();
    if (!pairsOnce_)
        return;
    const auto add = [this](std::uint64_t pair) { pairs_.add(pair); };
    PairsOfFormats<decltype(add)> adding(add);
    runs.walkFormats(adding);
}

void appendFontFace(ChunkedOutput& out, int number, const Face& face)
{
    out.append("<style:font-face style:name=\"F");
    out.appendNumber(number);
    // The family name in CSS's quotes, of whichever kind it does not hold.
    const char* const quote = face.family.contains(u'\'') ? "&quot;" : "&apos;";
    out.append("\" svg:font-family=\"");
    out.append(quote);
    // Double quotes are dropped from the name whichever quote is chosen, so it cannot end its own
    // quoting. A name with an apostrophe goes in double quotes, any other in single ones; both are
    // entities, as the whole sits in an attribute.
    appendXmlEscaped(out, QString(face.family).remove(u'"'));
    out.append(quote);
    out.append("\" style:font-family-generic=\"");
    out.append(genericFamily(face.kind));
    out.append(face.kind == QFont::TypeWriter ? "\" style:font-pitch=\"fixed\"/>" : "\"/>");
}

void OdtStyles::writeFaceDeclarations(ChunkedOutput& out) const
{
    out.append("<office:font-face-decls>");
    for (std::size_t i = 0; i < faces_.size(); ++i)
        appendFontFace(out, int(i), faces_[i]);
    out.append("</office:font-face-decls>");
}

void OdtStyles::writeTextProperties(ChunkedOutput& out, const RunFormat& look) const
{
    out.append("<style:text-properties style:font-name=\"F");
    // The look's index comes from its address, so it must be a reference into looks_ itself; a
    // copy would give a meaningless index.
    out.appendNumber(faceOfLook_[std::size_t(&look - looks_.data())]);
    out.append("\" fo:font-size=\"");
    std::array<char, 32> size;
    // to_chars() ignores the locale, so the decimal mark is a point: 10.5 gives "10.5" and 12
    // gives "12". The shortest form of a double fits easily in 32 characters.
    const char* const sizeEnd = std::to_chars(size.data(), size.data() + size.size(), look.pointSize).ptr;
    out.append(std::string_view(size.data(), sizeEnd));
    out.append("pt\"");
    // Every style said outright, off included: a span's look must not take its paragraph's.
    out.append(look.bold ? " fo:font-weight=\"bold\"" : " fo:font-weight=\"normal\"");
    out.append(look.italic ? " fo:font-style=\"italic\"" : " fo:font-style=\"normal\"");
    out.append(look.underline ? " style:text-underline-style=\"solid\" style:text-underline-width=\"auto\""
                            " style:text-underline-color=\"font-color\""
                          : " style:text-underline-style=\"none\"");
    out.append(look.strikeOut ? " style:text-line-through-style=\"solid\" style:text-line-through-type=\"single\""
                          : " style:text-line-through-style=\"none\"");
    out.append("/>");
}

void OdtStyles::writeAutomaticStyles(ChunkedOutput& bytes, const StyledRuns& runs) const
{
    bytes.append("<office:automatic-styles>");
    for (std::size_t i = 0; i < looks_.size(); ++i) {
        // Each look is written twice under one number, for paragraphs and for spans, so lookOf()
        // serves both.
        for (const char* family : {"paragraph", "text"}) {
            bytes.append(family[0] == 'p' ? "<style:style style:name=\"P" : "<style:style style:name=\"T");
            bytes.appendNumber(int(i) + 1);
            bytes.append("\" style:family=\"");
            bytes.append(family);
            bytes.append("\">");
            writeTextProperties(bytes, looks_[i]);
            bytes.append("</style:style>");
        }
    }
    int number = 0;
    for (const std::uint32_t colour : colours_.inOrder()) {
        bytes.append("<style:style style:name=\"C");
        bytes.appendNumber(++number);
        bytes.append("\" style:family=\"text\"><style:text-properties fo:color=\"");
        appendColour(bytes, colour);
        bytes.append("\"/></style:style>");
    }
    if (pairsOnce_) {
        number = 0;
        for (const std::uint64_t pair : pairs_.inOrder())
            appendPairStyle(bytes, ++number, pair);
    } else if (pairRepeats_.met() > 0) {
        // Starts empty, apart from the numbering that pairOf() advances during the text's walk:
        // both must count from 1 over the same sequence of pairs.
        PairsInTurn pairs;
        const auto writeNew = [&](std::uint64_t pair) {
            // The count grows only when a pair takes a new number, which is when a style is due.
            // Pairs A, B, A in different slots give D1 and D2; if A and B share a slot, B pushes A
            // out, and A's return writes D3, alike D1.
            const int before = pairs.count();
            pairs.numberOf(pair);
            if (pairs.count() != before)
                appendPairStyle(bytes, pairs.count(), pair);
        };
        PairsOfFormats<decltype(writeNew)> writing(writeNew);
        runs.walkFormats(writing);
    }
    bytes.append("</office:automatic-styles>");
}

}  // namespace brisolt
