#pragma once
// Rich text pasted or dropped into the colour view, as the view can show it: runs of text in a
// look (face, size, style) and each character in its colour.
#include "ui/colour_view/character_colours.h"

#include <QString>
#include <QTextCharFormat>

#include <optional>
#include <vector>

class QMimeData;

namespace brisolt {

struct PastedRun {
    QString text;  // line breaks as QChar::ParagraphSeparator
    QTextCharFormat look;
};

struct PastedText {
    std::vector<PastedRun> runs;
    std::vector<CharacterColours::Word> colours;  // one for each UTF-16 unit of the runs' text
};

// The rich text of the data: the colour view's own format (colour_text_format.h) where the data
// holds it unbroken, else its HTML (what browsers and word processors copy), held to a depth of
// elements Qt's reader takes in good time (html_nesting.h), and read with no file it names
// loaded. Each run's look is the look at the caret with the run's own face, size and style over
// it, within the sizes a view can draw; characters whose colour is not named take the automatic
// colour. Nothing when the data holds neither, or holds
// the view's format broken and no HTML.
std::optional<PastedText> pastedRichText(const QMimeData& data, const QTextCharFormat& lookAtCaret);

}  // namespace brisolt
