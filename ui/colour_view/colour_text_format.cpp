#include "ui/colour_view/colour_text_format.h"

#include "ui/colour_view/character_colours.h"

#include <QFont>
#include <QTextFormat>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace brisolt {
namespace {

// 1 was Qt's own serialisation of whole formats, which decodes whatever the bytes name.
constexpr quint32 formatVersion = 2;

// The kinds of value a look's property holds, each written in one way.
enum class ValueKind { flag, whole, real, text, texts };

struct LookProperty {
    int id;
    ValueKind kind;
    double lowest = 0;  // the bounds of a whole or real value
    double highest = 0;
};

// Every property a font sets in a format (QTextCharFormat::setFont), each with the values Qt
// gives it meaning for.
constexpr std::array lookProperties{
    LookProperty{QTextFormat::FontFamilies, ValueKind::texts},
    LookProperty{QTextFormat::FontStyleName, ValueKind::text},
    LookProperty{QTextFormat::FontPointSize, ValueKind::real, 0.01, 100000},
    LookProperty{QTextFormat::FontPixelSize, ValueKind::whole, 1, 100000},
    LookProperty{QTextFormat::FontSizeAdjustment, ValueKind::whole, -8, 8},
    LookProperty{QTextFormat::FontWeight, ValueKind::whole, 1, 1000},
    LookProperty{QTextFormat::FontItalic, ValueKind::flag},
    LookProperty{QTextFormat::FontUnderline, ValueKind::flag},
    LookProperty{QTextFormat::TextUnderlineStyle, ValueKind::whole, QTextCharFormat::NoUnderline,
                 QTextCharFormat::SpellCheckUnderline},
    LookProperty{QTextFormat::FontOverline, ValueKind::flag},
    LookProperty{QTextFormat::FontStrikeOut, ValueKind::flag},
    LookProperty{QTextFormat::FontFixedPitch, ValueKind::flag},
    LookProperty{QTextFormat::FontCapitalization, ValueKind::whole, QFont::MixedCase, QFont::Capitalize},
    LookProperty{QTextFormat::FontLetterSpacing, ValueKind::real, -10000, 10000},
    LookProperty{QTextFormat::FontLetterSpacingType, ValueKind::whole, QFont::PercentageSpacing,
                 QFont::AbsoluteSpacing},
    LookProperty{QTextFormat::FontWordSpacing, ValueKind::real, -10000, 10000},
    LookProperty{QTextFormat::FontStretch, ValueKind::whole, 0, 4000},
    LookProperty{QTextFormat::FontStyleHint, ValueKind::whole, QFont::Helvetica, QFont::Fantasy},
    LookProperty{QTextFormat::FontStyleStrategy, ValueKind::whole, 0, 0xFFFF},
    LookProperty{QTextFormat::FontKerning, ValueKind::flag},
    LookProperty{QTextFormat::FontHintingPreference, ValueKind::whole, QFont::PreferDefaultHinting,
                 QFont::PreferFullHinting},
};

// A look's face names and style name are short; a run's text is as long as the bytes allow.
constexpr quint32 longestName = 1024;
constexpr quint32 mostFamilies = 64;

class Writer {
public:
    explicit Writer(QByteArray& bytes) : bytes_(bytes) {}

    template <typename Number>
    void number(Number value)
    {
        std::array<char, sizeof(Number)> little;
        qToLittleEndian(value, little.data());
        bytes_.append(little.data(), qsizetype(little.size()));
    }
    void text(const QString& text)
    {
        number(quint32(text.size()));
        units(text.utf16(), text.size());
    }
    template <typename Unit>
    void units(const Unit* units, qsizetype count)
    {
        if (count == 0)
            return;  // the units of nothing may stand nowhere
        const qsizetype at = bytes_.size();
        bytes_.resize(at + count * qsizetype(sizeof(Unit)));
        qToLittleEndian<Unit>(units, count, bytes_.data() + at);
    }

private:
    QByteArray& bytes_;
};

// Reads the fields in order; the first that the bytes cannot hold, or that is out of its bounds,
// makes the reader broken, and every read after it gives nothing.
class Reader {
public:
    explicit Reader(QByteArrayView bytes) : bytes_(bytes) {}

    bool broken() const { return broken_; }
    qsizetype left() const { return broken_ ? 0 : bytes_.size() - at_; }
    void breakOff() { broken_ = true; }

    template <typename Number>
    Number number()
    {
        if (left() < qsizetype(sizeof(Number))) {
            broken_ = true;
            return 0;
        }
        const Number value = qFromLittleEndian<Number>(bytes_.data() + at_);
        at_ += qsizetype(sizeof(Number));
        return value;
    }
    // A count of things each at least `bytesEach` long: one beyond what the bytes left can hold
    // breaks the reader, before anything is made for them.
    quint32 count(qsizetype bytesEach, quint32 most = UINT32_MAX)
    {
        const quint32 n = number<quint32>();
        if (n > most || qsizetype(n) > left() / bytesEach)
            broken_ = true;
        return broken_ ? 0 : n;
    }
    QString text(quint32 longest = UINT32_MAX)
    {
        QString text(qsizetype(count(2, longest)), Qt::Uninitialized);
        units(reinterpret_cast<char16_t*>(text.data()), text.size());
        return text;
    }
    // Fills the units, which the bytes left must hold.
    template <typename Unit>
    void units(Unit* units, qsizetype count)
    {
        Q_ASSERT(left() >= count * qsizetype(sizeof(Unit)));
        if (count == 0)
            return;  // the units of nothing may stand nowhere
        qFromLittleEndian<Unit>(bytes_.data() + at_, count, units);
        at_ += count * qsizetype(sizeof(Unit));
    }

private:
    QByteArrayView bytes_;
    qsizetype at_ = 0;
    bool broken_ = false;
};

const LookProperty* lookPropertyOf(int id)
{
    const auto found = std::find_if(lookProperties.begin(), lookProperties.end(),
                                    [id](const LookProperty& property) { return property.id == id; });
    return found == lookProperties.end() ? nullptr : &*found;
}

// Written within the bounds the reader holds it to, so that whatever the view keeps pastes back.
void writeValue(Writer& out, const LookProperty& property, const QVariant& value)
{
    switch (property.kind) {
    case ValueKind::flag:
        out.number(quint8(value.toBool()));
        break;
    case ValueKind::whole:
        out.number(qint32(std::clamp(value.toInt(), int(property.lowest), int(property.highest))));
        break;
    case ValueKind::real: {
        const double real = value.toDouble();
        out.number(std::isfinite(real) ? std::clamp(real, property.lowest, property.highest) : property.lowest);
        break;
    }
    case ValueKind::text:
        out.text(value.toString().left(longestName));
        break;
    case ValueKind::texts: {
        const QStringList texts = value.toStringList().mid(0, mostFamilies);
        out.number(quint32(texts.size()));
        for (const QString& text : texts)
            out.text(text.left(longestName));
        break;
    }
    }
}

QVariant readValue(Reader& in, const LookProperty& property)
{
    switch (property.kind) {
    case ValueKind::flag: {
        const quint8 flag = in.number<quint8>();
        if (flag > 1)
            in.breakOff();
        return bool(flag);
    }
    case ValueKind::whole: {
        const qint32 whole = in.number<qint32>();
        if (whole < property.lowest || whole > property.highest)
            in.breakOff();
        return int(whole);
    }
    case ValueKind::real: {
        const double real = in.number<double>();
        if (!std::isfinite(real) || real < property.lowest || real > property.highest)
            in.breakOff();
        return real;
    }
    case ValueKind::text:
        return in.text(longestName);
    case ValueKind::texts: {
        const quint32 count = in.count(4, mostFamilies);
        QStringList texts;
        for (quint32 i = 0; i < count && !in.broken(); ++i)
            texts.append(in.text(longestName));
        return texts;
    }
    }
    return {};
}

void writeLook(Writer& out, const QTextCharFormat& look)
{
    std::vector<std::pair<const LookProperty*, QVariant>> kept;
    const QMap<int, QVariant> properties = look.properties();
    for (auto it = properties.begin(); it != properties.end(); ++it) {
        if (const LookProperty* property = lookPropertyOf(it.key()))
            kept.emplace_back(property, it.value());
    }
    out.number(quint8(kept.size()));
    for (const auto& [property, value] : kept) {
        out.number(quint16(property->id));
        writeValue(out, *property, value);
    }
}

QTextCharFormat readLook(Reader& in)
{
    QTextCharFormat look;
    const quint8 count = in.number<quint8>();
    for (quint8 i = 0; i < count && !in.broken(); ++i) {
        const LookProperty* property = lookPropertyOf(in.number<quint16>());
        if (!property || look.hasProperty(property->id)) {
            in.breakOff();
            break;
        }
        look.setProperty(property->id, readValue(in, *property));
    }
    return look;
}

// Breaks other than the view's own, which its text never holds: Qt's cursor makes a line of each,
// and would take two units for one.
bool holdsForeignBreak(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar unit) {
        return unit == u'\n' || unit == u'\r' || unit == QChar(0xfdd0) || unit == QChar(0xfdd1);
    });
}

}  // namespace

QByteArray colourTextData(const PastedText& text)
{
    QByteArray bytes;
    Writer out(bytes);
    out.number(formatVersion);
    out.number(quint32(text.runs.size()));
    for (const PastedRun& run : text.runs) {
        out.text(run.text);
        writeLook(out, run.look);
    }
    out.number(quint32(text.colours.size()));
    out.units(text.colours.data(), qsizetype(text.colours.size()));
    return bytes;
}

std::optional<PastedText> colourTextOf(QByteArrayView data)
{
    Reader in(data);
    if (in.number<quint32>() != formatVersion)
        return std::nullopt;
    // A run is at least its text's length and its look's count.
    const quint32 runs = in.count(5);
    PastedText pasted;
    qsizetype length = 0;
    for (quint32 i = 0; i < runs && !in.broken(); ++i) {
        PastedRun run;
        run.text = in.text();
        run.look = readLook(in);
        if (holdsForeignBreak(run.text))
            in.breakOff();
        length += run.text.size();
        pasted.runs.push_back(std::move(run));
    }
    const quint32 colours = in.count(4);
    if (in.broken() || colours != length || in.left() != qsizetype(colours) * 4)
        return std::nullopt;
    pasted.colours.resize(colours);
    in.units(pasted.colours.data(), qsizetype(colours));
    // A colour of its own shows as it is named, never translucent.
    for (CharacterColours::Word& colour : pasted.colours) {
        if (!CharacterColours::isAutomatic(colour))
            colour = CharacterColours::ofRgb(colour & 0xFFFFFF);
    }
    return pasted;
}

}  // namespace brisolt
