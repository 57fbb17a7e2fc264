/*
 * Checks the two steps from a colour to a typed character: lightnessOf weighs and rounds the
 * colour, and typeToneCharacter picks the band and types the first character of that band's field.
 * The tables cover the band edges and the sums that end in a half, and one test compares every
 * colour with the hardware's own arithmetic. The view gets its characters only on deliver(), so
 * each test calls that before reading the text.
 */
#include "engine/tone_ramp.h"
#include "tests/support/fakes.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace brisolt {
namespace {

using testing::RecordingView;

// Nothing is masked, so a component above 255 would spill into its neighbour.
constexpr RgbColour rgb(unsigned red, unsigned green, unsigned blue)
{
    return (red << 16) | (green << 8) | blue;
}

struct LightnessCase {
    const char* name;
    RgbColour colour;
    std::int32_t lightness;
    const char* character;  // with the default ramp "@", "O", "o", ".", " "
};

class LightnessTable : public ::testing::TestWithParam<LightnessCase> {};

TEST_P(LightnessTable, GivesLightnessAndBandCharacter)
{
    const LightnessCase& c = GetParam();
    EXPECT_EQ(lightnessOf(c.colour), c.lightness);

    StoredField f1("@"), f2("O"), f3("o"), f4("."), f5(" ");
    RecordingView view;
    typeToneCharacter(lightnessOf(c.colour), defaultThresholds, {&f1, &f2, &f3, &f4, &f5}, view);
    view.deliver();
    EXPECT_EQ(view.text(), c.character);
}

// Half-way colours: the exact sum ends in .5, and only the extended computation decides.
INSTANTIATE_TEST_SUITE_P(Colours, LightnessTable, ::testing::Values(
    LightnessCase{"Black", rgb(0, 0, 0), 0, "@"},
    LightnessCase{"White", rgb(255, 255, 255), 255, " "},
    LightnessCase{"Red", rgb(255, 0, 0), 76, "O"},
    LightnessCase{"Green", rgb(0, 255, 0), 150, "."},
    LightnessCase{"Blue", rgb(0, 0, 255), 29, "@"},
    LightnessCase{"AllBitsSet", 0xFFFFFFFF, 255, " "},
    LightnessCase{"TopByteIgnored", 0x7F000000 | rgb(100, 100, 100), 100, "O"},
    LightnessCase{"Grey60", rgb(60, 60, 60), 60, "@"},
    LightnessCase{"Grey61", rgb(61, 61, 61), 61, "O"},
    LightnessCase{"Grey100", rgb(100, 100, 100), 100, "O"},
    LightnessCase{"Grey101", rgb(101, 101, 101), 101, "o"},
    LightnessCase{"Grey140", rgb(140, 140, 140), 140, "o"},
    LightnessCase{"Grey141", rgb(141, 141, 141), 141, "."},
    LightnessCase{"Grey190", rgb(190, 190, 190), 190, "."},
    LightnessCase{"Grey191", rgb(191, 191, 191), 191, " "},
    LightnessCase{"HalfExactlyGoesToEven", rgb(1, 81, 111), 60, "@"},
    LightnessCase{"HalfJustAboveGoesUp", rgb(8, 92, 36), 61, "O"},
    LightnessCase{"Half7_5", rgb(0, 12, 4), 8, "@"},
    LightnessCase{"Half28_5", rgb(0, 0, 250), 28, "@"},
    LightnessCase{"Half22_5JustAbove", rgb(0, 36, 12), 23, "@"},
    LightnessCase{"Half29_5JustBelow", rgb(52, 16, 40), 29, "@"}),
    [](const auto& info) { return std::string(info.param.name); });

// Where long double is the x87 extended format, the hardware is the reference for every
// colour; elsewhere the table above still pins the half-way cases.
TEST(lightnessOf, MatchesExtendedHardwareForEveryColour)
{
    // A 64-bit mantissa identifies the x87 format; with another one the reference itself would
    // round differently.
    if (LDBL_MANT_DIG != 64)
        GTEST_SKIP() << "long double is not the extended format here";
    // volatile makes the products be computed at run time, not folded by the compiler.
    const volatile long double wr = 0.299L, wg = 0.587L, wb = 0.114L;
    int mismatches = 0;
    // Stops after five mismatches, as a wrong rounding could otherwise report thousands. Colours
    // stay below 2^24, so the red shift needs no mask.
    for (RgbColour colour = 0; colour < 0x1000000 && mismatches < 5; ++colour) {
        const long double a = static_cast<long double>(colour >> 16) * wr;
        const long double b = static_cast<long double>((colour >> 8) & 0xFF) * wg;
        // Red and green are added first and blue last: each addition rounds, so another order
        // could tip a sum that is close to a half.
        const long double s = a + b;
        const long double c = static_cast<long double>(colour & 0xFF) * wb;
        const auto expected = static_cast<std::int32_t>(std::nearbyintl(s + c));
        if (lightnessOf(colour) != expected) {
            ADD_FAILURE() << std::hex << "colour 0x" << colour << std::dec << ": " << lightnessOf(colour)
                          << " instead of " << expected;
            ++mismatches;
        }
    }
}

struct PutCase {
    const char* name;
    std::int32_t lightness;
    const char* typed;
};

class PutTable : public ::testing::TestWithParam<PutCase> {};

// Passes the lightness directly, to reach values that no colour gives.
TEST_P(PutTable, TypesTheBandCharacter)
{
    StoredField f1("@"), f2("O"), f3("o"), f4("."), f5(" ");
    RecordingView view;
    typeToneCharacter(GetParam().lightness, defaultThresholds, {&f1, &f2, &f3, &f4, &f5}, view);
    view.deliver();
    EXPECT_EQ(view.text(), GetParam().typed);
}

// The last band includes 999, and above it nothing is typed, not even a blank. Below zero there is
// no lower limit: the first band takes everything.
INSTANTIATE_TEST_SUITE_P(Edges, PutTable, ::testing::Values(
    PutCase{"TopOfLastBand", 999, " "},
    PutCase{"AboveEveryBand", 1000, ""},
    PutCase{"Negative", -1, "@"},
    PutCase{"MostNegative", INT32_MIN, "@"}),
    [](const auto& info) { return std::string(info.param.name); });

class CountingField : public TextField {
public:
    explicit CountingField(std::string text) : text_(std::move(text)) {}
    std::string text() const override
    {
        ++reads;
        return text_;
    }
    // mutable, because text() is const and still has to count.
    mutable int reads = 0;

private:
    std::string text_;
};

// The calls type "#", "Ж", a blank for the empty field, "." and "€"; 5000 lies above every band
// and types nothing.
TEST(Put, ReadsEveryFieldAtEveryCallAndTakesOnlyTheFirstCharacter)
{
    CountingField f1("#!"), f2("Жук"), f3(""), f4("."), f5("€uro");
    const RampFields fields{&f1, &f2, &f3, &f4, &f5};
    RecordingView view;
    for (std::int32_t L : {0, 80, 120, 150, 250, 5000})
        typeToneCharacter(L, defaultThresholds, fields, view);
    view.deliver();

    // An empty field types a blank.
    EXPECT_EQ(view.text(), "#Ж .€");
    // Six calls make six reads of each field, whichever band was hit and even when nothing was
    // typed.
    for (const CountingField* f : {&f1, &f2, &f3, &f4, &f5})
        EXPECT_EQ(f->reads, 6);
}

TEST(FirstCharacter, DecodesOneCodePointAndTreatsEmptyAsBlank)
{
    EXPECT_EQ(firstCharacter(""), U' ');
    EXPECT_EQ(firstCharacter("ab"), U'a');
    EXPECT_EQ(firstCharacter("ё"), U'ё');
    EXPECT_EQ(firstCharacter("😀x"), U'😀');
    // These are the first two of the three bytes of "€" in UTF-8, so they give the replacement
    // character.
    EXPECT_EQ(firstCharacter("\xE2\x82"), U'\uFFFD');  // cut short
}

}  // namespace
}  // namespace brisolt
