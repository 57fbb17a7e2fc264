#pragma once
// Rich text pasted or dropped into the colour view, as the view can show it: runs of text in a
// look (face, size, style) and each character in its colour.
#include "ui/colour_view/character_colours.h"

#include <QByteArray>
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

// The colour view's own clipboard format: its text, looks and colours as they are, so that what
// it copies pastes into a colour view without going through HTML, which costs a format for every
// character of its own colour.
inline constexpr char colourTextMimeType[] = "application/x-brisolt-colour-text";
QByteArray colourTextData(const PastedText& text);

// The rich text of the data: the colour view's own format where the data holds it, else its
// HTML (what browsers and word processors copy). Each run's look is the look at the caret with
// the run's own face, size and style over it, within the sizes a view can draw; characters whose
// colour is not named take the automatic colour. Nothing when the data holds neither, or holds
// the view's format broken.
std::optional<PastedText> pastedRichText(const QMimeData& data, const QTextCharFormat& lookAtCaret);

}  // namespace brisolt
