#pragma once
// The font and colour tables at the head of an RTF file: every face and colour of the text,
// each once, in the order of first use. A first walk over the text fills them; the second
// finds each run's entries while it writes.
#include "documents/colour_numbering.h"
#include "documents/rtf_source.h"
#include "documents/styled_runs.h"

#include <QHash>

#include <vector>

namespace brisolt {

// Faces keyed by family name: the first face of a family gives its kind. Entry 0 is the text's
// default face.
class RtfFontTable {
public:
    explicit RtfFontTable(const Face& defaultFace);
    void add(const Face& face);
    // REQUIRES: the face's family was added.
    int indexOf(const Face& face) const;
    // `{\fonttbl...}`: every entry declared `\fcharset204`, Cyrillic, since formats carry no
    // character set and 1251 is the file's code page; a face name is never split across lines.
    void write(RtfSource& out) const;

private:
    std::vector<Face> faces_;
    QHash<QString, int> indexOfFamily_;
    mutable int lastFound_ = 0;  // runs mostly keep their face
};

// `{\colortbl ;...}`: the numbered colours, entry 0 left empty for the automatic colour.
void writeRtfColourTable(const ColourNumbering& colours, RtfSource& out);

}  // namespace brisolt
