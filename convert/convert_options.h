#pragma once
// The converter's command line.
#include "documents/output_formats.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <variant>

namespace brisolt {

struct ConvertOptions {
    enum class Mode { blackAndWhite, colour };

    Mode mode = Mode::blackAndWhite;
    const OutputFormat* format = &defaultFormatOf(SourceView::plain);
    // The tone ramp's five characters, darkest first, and the colour render's character; each
    // one code point, as the window's fields give the render their first characters.
    std::array<char32_t, 5> ramp{U'@', U'O', U'o', U'.', U' '};
    char32_t artCharacter = U'@';
    bool doubleWidth = false;
    // In colour: two picture rows a text row, in upper half blocks on the lower pixels' colours.
    bool halfBlocks = false;
    int fontSize = 6;
    std::optional<int> width;  // columns to scale the picture to first
    QString outputFile;        // empty: none given
    QString outputFolder;      // empty: none given
    QStringList pictures;
};

// What the command line asks for.
struct ShowText {
    QString text;  // --help or --version: printed on stdout, exit status 0
};
struct UsageError {
    QString message;  // printed on stderr after the program's name, exit status 2
};
using ParsedCommandLine = std::variant<ConvertOptions, ShowText, UsageError>;

// arguments: the whole command line, the program's name first.
ParsedCommandLine parseCommandLine(const QStringList& arguments);

}  // namespace brisolt
