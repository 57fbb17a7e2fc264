// The colour view's own clipboard format: everything the view copies comes back exactly, and
// data any other program offers under its type is read field by field and refused whole when a
// field is out of place, before anything is made for it.
#include "tests/support/clipboard_payloads.h"
#include "ui/colour_view/colour_text_format.h"

#include <QFont>
#include <QTextFormat>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace brisolt {
namespace {

using Word = CharacterColours::Word;

// Data in the format's layout, written field by field, so that a test can put any field wrong.
class Payload {
public:
    Payload& u8(quint8 value) { return append(value); }
    Payload& u16(quint16 value) { return append(value); }
    Payload& u32(quint32 value) { return append(value); }
    Payload& i32(qint32 value) { return append(value); }
    Payload& real(double value) { return append(value); }
    Payload& text(const QString& text)
    {
        u32(quint32(text.size()));
        for (const QChar unit : text)
            u16(unit.unicode());
        return *this;
    }
    QByteArray bytes;

private:
    template <typename Number>
    Payload& append(Number value)
    {
        char little[sizeof(Number)];
        qToLittleEndian(value, little);
        bytes.append(little, sizeof(Number));
        return *this;
    }
};

// Version 2, one run "ab" with the properties `look` writes, and two colours.
QByteArray oneRun(const std::function<void(Payload&)>& look, quint8 properties = 1)
{
    Payload payload;
    payload.u32(2).u32(1).text(QStringLiteral("ab")).u8(properties);
    look(payload);
    payload.u32(2).u32(0xFFFF0000).u32(0);
    return payload.bytes;
}

QTextCharFormat lookOf(const QFont& font)
{
    QTextCharFormat look;
    look.setFont(font, QTextCharFormat::FontPropertiesAll);
    return look;
}

// The looks the view gives text: a render's (the view's whole font, laid out without shaping),
// the font dialog's (every style it offers, a size in pixels), one with many faces, and none.
std::vector<QTextCharFormat> viewLooks()
{
    QTextCharFormat render = lookOf(QFont(QStringLiteral("DejaVu Sans Mono"), 6));
    render.setFontStyleStrategy(QFont::StyleStrategy(render.fontStyleStrategy() | QFont::PreferNoShaping));
    QFont chosen(QStringLiteral("Liberation Serif"));
    chosen.setPixelSize(31);
    chosen.setWeight(QFont::DemiBold);
    chosen.setItalic(true);
    chosen.setUnderline(true);
    chosen.setStrikeOut(true);
    QTextCharFormat faces;
    faces.setFontFamilies({QStringLiteral("Noto Sans Hebrew"), QStringLiteral("DejaVu Sans")});
    faces.setFontStyleName(QStringLiteral("Condensed Bold"));
    faces.setFontPointSize(10.5);
    faces.setFontLetterSpacing(120);
    return {render, lookOf(chosen), faces, QTextCharFormat()};
}

TEST(ColourTextFormat, WhatTheViewCopiesComesBackExactly)
{
    const std::vector<QTextCharFormat> looks = viewLooks();
    const QStringList texts = {
        QStringLiteral("ab") + QChar::ParagraphSeparator + QStringLiteral("c"),
        QStringLiteral("\U0001D11E\u2028\u05E9\u05DC\u05D5\u05DD"),  // astral, a line separator, right to left
        QStringLiteral("e\u0301\u0416 \t"),                           // a combining mark, Cyrillic
        QString(QChar::ParagraphSeparator)};
    PastedText text;
    for (std::size_t i = 0; i < looks.size(); ++i) {
        text.runs.push_back({texts[qsizetype(i)], looks[i]});
        for (qsizetype unit = 0; unit < texts[qsizetype(i)].size(); ++unit)
            text.colours.push_back(unit % 3 == 0 ? CharacterColours::automatic
                                                 : CharacterColours::ofRgb(0x102030u * Word(unit + i)));
    }

    const std::optional<PastedText> back = colourTextOf(colourTextData(text));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->runs.size(), text.runs.size());
    for (std::size_t i = 0; i < text.runs.size(); ++i) {
        EXPECT_EQ(back->runs[i].text, text.runs[i].text) << i;
        // Property for property, each of its type: Qt's own reading of a format never kept the
        // order its properties were set in, which makes formats alike but for it unequal.
        const QMap<int, QVariant> properties = back->runs[i].look.properties();
        EXPECT_EQ(properties, text.runs[i].look.properties()) << i;
        for (auto it = properties.begin(); it != properties.end(); ++it)
            EXPECT_EQ(it.value().metaType(), text.runs[i].look.property(it.key()).metaType()) << i << " " << it.key();
    }
    EXPECT_EQ(back->colours, text.colours);
}

// A look the reader would refuse is written within its bounds, so that the copy still pastes.
TEST(ColourTextFormat, ALookBeyondTheBoundsIsWrittenWithinThem)
{
    QTextCharFormat look;
    QStringList families;
    for (int i = 0; i < 70; ++i)
        families.append(QStringLiteral("Face %1").arg(i));
    look.setFontFamilies(families);
    look.setFontLetterSpacing(1e9);
    PastedText text;
    text.runs.push_back({QStringLiteral("a"), look});
    text.colours = {CharacterColours::automatic};
    const std::optional<PastedText> back = colourTextOf(colourTextData(text));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->runs.front().look.fontFamilies().toStringList(), families.mid(0, 64));
    EXPECT_EQ(back->runs.front().look.fontLetterSpacing(), 10000);
}

TEST(ColourTextFormat, DataCutShortAnywhereOrFollowedByMoreIsBroken)
{
    PastedText text;
    for (const QTextCharFormat& look : viewLooks())
        text.runs.push_back({QStringLiteral("xy"), look});
    text.colours.assign(8, CharacterColours::ofRgb(0x123456));
    const QByteArray whole = colourTextData(text);
    ASSERT_TRUE(colourTextOf(whole));
    for (qsizetype size = 0; size < whole.size(); ++size)
        EXPECT_FALSE(colourTextOf(QByteArrayView(whole).first(size))) << size << " of " << whole.size();
    EXPECT_FALSE(colourTextOf(whole + '\0'));
}

struct BrokenCase {
    const char* name;
    QByteArray data;
};

void PrintTo(const BrokenCase& c, std::ostream* os)
{
    *os << c.name;
}

class BrokenColourText : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenColourText, IsRefusedWhole)
{
    EXPECT_FALSE(colourTextOf(GetParam().data));
}

const auto flag = [](quint8 value) { return [value](Payload& p) { p.u16(QTextFormat::FontItalic).u8(value); }; };
const auto weight = [](qint32 value) { return [value](Payload& p) { p.u16(QTextFormat::FontWeight).i32(value); }; };
const auto pointSize = [](double value) {
    return [value](Payload& p) { p.u16(QTextFormat::FontPointSize).real(value); };
};

INSTANTIATE_TEST_SUITE_P(
    Fields, BrokenColourText,
    ::testing::Values(
        BrokenCase{"Empty", {}},
        BrokenCase{"FirstVersionWithAHollowPolygon", testing::formerColourTextWithAHollowPolygon()},
        BrokenCase{"UnknownVersion", Payload().u32(3).u32(0).u32(0).bytes},
        BrokenCase{"MoreRunsThanTheBytesHold", Payload().u32(2).u32(0xFFFFFFFF).u32(0).bytes},
        BrokenCase{"LongerTextThanTheBytesHold", Payload().u32(2).u32(1).u32(0x7FFFFFFF).u16('a').u8(0).u32(1).bytes},
        BrokenCase{"UnknownProperty", oneRun([](Payload& p) { p.u16(QTextFormat::BackgroundBrush).u8(0); })},
        BrokenCase{"PropertyGivenTwice", oneRun([](Payload& p) { flag(1)(p), flag(1)(p); }, 2)},
        BrokenCase{"FlagNeitherOffNorOn", oneRun(flag(2))},
        BrokenCase{"WeightBelowItsBounds", oneRun(weight(0))},
        BrokenCase{"WeightAboveItsBounds", oneRun(weight(1001))},
        BrokenCase{"SizeNotANumber", oneRun(pointSize(std::nan("")))},
        BrokenCase{"SizeInfinite", oneRun(pointSize(std::numeric_limits<double>::infinity()))},
        BrokenCase{"SizeNegative", oneRun(pointSize(-12))},
        BrokenCase{"MoreFacesThanAllowed",
                   oneRun([](Payload& p) {
                       p.u16(QTextFormat::FontFamilies).u32(65);
                       for (int i = 0; i < 65; ++i)
                           p.text(QStringLiteral("Sans"));
                   })},
        BrokenCase{"FaceNameTooLong",
                   oneRun([](Payload& p) { p.u16(QTextFormat::FontFamilies).u32(1).text(QString(1025, u'x')); })},
        BrokenCase{"FewerColoursThanUnits", Payload().u32(2).u32(1).text(QStringLiteral("ab")).u8(0).u32(1).u32(0).bytes},
        BrokenCase{"MoreColoursThanUnits",
                   Payload().u32(2).u32(1).text(QStringLiteral("a")).u8(0).u32(2).u32(0).u32(0).bytes},
        BrokenCase{"ALineFeedInTheText", Payload().u32(2).u32(1).text(QStringLiteral("a\n")).u8(0).u32(2).u32(0).u32(0).bytes}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

// A colour of its own shows as named, whatever its alpha byte says; none stays the automatic colour.
TEST(ColourTextFormat, ColoursOfTheirOwnComeInOpaque)
{
    Payload payload;
    payload.u32(2).u32(1).text(QStringLiteral("abcd")).u8(0);
    payload.u32(4).u32(0x00123456).u32(0x80ABCDEF).u32(0).u32(0xFF000000);
    const std::optional<PastedText> text = colourTextOf(payload.bytes);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->colours, (std::vector<Word>{0xFF123456, 0xFFABCDEF, CharacterColours::automatic, 0xFF000000}));
}

}  // namespace
}  // namespace brisolt
