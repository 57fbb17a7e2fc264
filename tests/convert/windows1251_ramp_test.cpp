// Every character of Windows-1251 typed into the BW tab's ramp fields, rendered and saved: the
// file holds each character's own byte, and the converter given the same ramp writes the same
// file. Left out are the bytes no field can take: the control characters 0x00 to 0x1F and 0x7F
// (a field refuses them from the keyboard, and Enter, Tab, Backspace and Esc act as keys
// instead), and 0x98, which the code page leaves unassigned.
#include "convert/conversion.h"
#include "tests/ui/window_fixture.h"

#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace brisolt {
namespace {

using testing::WindowTest;

// Five bytes, one for each ramp field, darkest band first.
struct RampBytes {
    std::string name;
    std::array<unsigned char, 5> bytes;
};

void PrintTo(const RampBytes& ramp, std::ostream* os)
{
    *os << ramp.name;
}

// Every byte a field can take, five to a ramp; the last ramp is filled up from the first bytes.
std::vector<RampBytes> everyTypeableByte()
{
    std::vector<unsigned char> all;
    for (int byte = 0x20; byte <= 0xFF; ++byte) {
        if (byte != 0x7F && byte != 0x98)
            all.push_back(static_cast<unsigned char>(byte));
    }
    std::vector<RampBytes> ramps;
    for (std::size_t first = 0; first < all.size(); first += 5) {
        RampBytes ramp;
        for (std::size_t band = 0; band < 5; ++band)
            ramp.bytes[band] = all[(first + band) % all.size()];
        char name[32];
        std::snprintf(name, sizeof name, "Bytes%02X_%02X", ramp.bytes[0], ramp.bytes[4]);
        ramp.name = name;
        ramps.push_back(ramp);
    }
    return ramps;
}

QChar characterOf(unsigned char byte)
{
    const QString decoded = QStringDecoder("windows-1251").decode(QByteArray(1, char(byte)));
    return decoded.size() == 1 ? decoded[0] : QChar::ReplacementCharacter;
}

class TypedRamp : public WindowTest, public ::testing::WithParamInterface<RampBytes> {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // One pixel in each band of the default thresholds (60, 100, 140, 190), darkest first.
        QImage picture(5, 1, QImage::Format_RGB32);
        const int greys[] = {0, 80, 120, 160, 255};
        for (int x = 0; x < 5; ++x)
            picture.setPixel(x, 0, qRgb(greys[x], greys[x], greys[x]));
        ASSERT_TRUE(picture.save(picturePath, "BMP"));
    }

    // Types the character into the field as a key press that brings it, as a keyboard layout
    // that has it would.
    static void typeInto(QLineEdit* field, QChar character)
    {
        field->clear();
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(character), Qt::NoModifier);
    }

    QTemporaryDir folder;
    const QString picturePath = folder.filePath("bands.bmp");
};

TEST_P(TypedRamp, SavesEachCharactersOwnByteAndTheConverterWritesTheSameFile)
{
    const RampBytes& ramp = GetParam();
    QString rampText;
    QByteArray expected;
    const auto& fields = form->bwTab.rampFields;
    for (std::size_t band = 0; band < 5; ++band) {
        const QChar character = characterOf(ramp.bytes[band]);
        typeInto(fields[band], character);
        ASSERT_EQ(fields[band]->text(), QString(character)) << "byte " << int(ramp.bytes[band]);
        rampText += character;
        expected += QByteArray(2, char(ramp.bytes[band]));  // every pixel is typed twice
    }
    expected += "\r\n";

    const QString saved = folder.filePath("saved.txt");
    dialogs.openChoices = {picturePath};
    dialogs.saveChoices = {saved};
    form->bwTab.openPicture->click();
    form->bwTab.render->click();
    form->bwTab.saveText->click();
    ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(u'\n').toStdString();
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray window = file.readAll();
    EXPECT_EQ(window.toHex(' ').toStdString(), expected.toHex(' ').toStdString());

    const ParsedCommandLine parsed = parseCommandLine({"brisolt-convert", "--ramp", rampText, picturePath});
    const auto* options = std::get_if<ConvertOptions>(&parsed);
    ASSERT_NE(options, nullptr) << "the converter refused the ramp";
    const QByteArray converted = convertImage(loadForConversion(picturePath, *options), *options, "title");
    EXPECT_EQ(converted.toHex(' ').toStdString(), window.toHex(' ').toStdString());
}

INSTANTIATE_TEST_SUITE_P(Windows1251, TypedRamp, ::testing::ValuesIn(everyTypeableByte()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace brisolt
