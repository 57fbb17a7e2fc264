#pragma once
// Rich text pasted or dropped into the colour view, as the view can show it: runs of text in a
// look (face, size, style) and each character in its colour.
#include "ui/character_colours.h"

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

// The HTML of the data (what browsers, word processors and this view copy), each run's look
// the look at the caret with the run's own face, size and style over it; its colours, where the
// HTML names none, the automatic colour. Nothing when the data holds no HTML.
std::optional<PastedText> pastedRichText(const QMimeData& data, const QTextCharFormat& lookAtCaret);

}  // namespace brisolt
