// The converter's colour files against bytes kept in tests/data/rtf, written by the converter
// when it still built the colour view's document to write them. The window saves the same bytes
// (window_equality_test), so these hold both to the files users already have.
#include "convert/conversion.h"

#include <QFile>

#include <gtest/gtest.h>

namespace brisolt {
namespace {

const QString samples = QStringLiteral(BRISOLT_SAMPLES);
const QString kept = QStringLiteral(BRISOLT_TEST_DATA "/rtf");

struct KeptFile {
    const char* name;
    QString picture;
    QStringList options;
    QString file;  // in tests/data/rtf
};

void PrintTo(const KeptFile& c, std::ostream* os)
{
    *os << c.name;
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<cannot read " + path.toUtf8() + ">");
}

class ConverterKeepsColourFiles : public ::testing::TestWithParam<KeptFile> {};

// Whole and in chunks: the two ways the converter hands on its bytes.
TEST_P(ConverterKeepsColourFiles, ByteForByte)
{
    const KeptFile& c = GetParam();
    const ParsedCommandLine parsed =
        parseCommandLine(QStringList{"brisolt-convert", "--mode", "colour"} + c.options + QStringList{c.picture});
    const auto* options = std::get_if<ConvertOptions>(&parsed);
    ASSERT_NE(options, nullptr);
    const QImage picture = loadForConversion(c.picture, *options);
    const QByteArray expected = contentOf(kept + u'/' + c.file);

    const QByteArray whole = convertImage(picture, *options, "title");
    EXPECT_EQ(whole.size(), expected.size());
    EXPECT_TRUE(whole == expected) << "converter:\n" << whole.left(600).toStdString();

    QByteArray chunked;
    convertImage(picture, *options, "title", [&](QByteArrayView chunk) { chunked += chunk; });
    EXPECT_TRUE(chunked == expected) << "in chunks:\n" << chunked.left(600).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    , ConverterKeepsColourFiles,
    ::testing::Values(
        KeptFile{"SampleRtf", samples + "/colour-sample.bmp", {"--format", "rtf"}, "colour-sample.rtf"},
        KeptFile{"CyrillicDoubleSize12Rtf", samples + "/bw-sample.bmp",
                 {"--format", "rtf", "--size", "12", "--double", "--char", "Ж"}, "bw-sample-double-size12.rtf"},
        KeptFile{"BraceSize3Rtf", samples + "/bw-sample.bmp", {"--format", "rtf", "--size", "3", "--char", "{"},
                 "bw-sample-brace-size3.rtf"},
        // A colour per pixel, and a character written as a surrogate pair.
        KeptFile{"ManyColoursAstralDoubleRtf", kept + "/many-colours.bmp",
                 {"--format", "rtf", "--size", "20", "--double", "--char", "😀"}, "many-colours-astral-double.rtf"},
        KeptFile{"CyrillicText", samples + "/bw-sample.bmp", {"--format", "txt", "--char", "Ж"}, "bw-sample-cyrillic.txt"},
        // No Windows-1251 byte: the whole file in UTF-8 after a byte-order mark.
        KeptFile{"AstralDoubleText", kept + "/many-colours.bmp", {"--format", "txt", "--double", "--char", "😀"},
                 "many-colours-astral-double.txt"}),
    [](const ::testing::TestParamInfo<KeptFile>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brisolt
