#pragma once
// Text in OpenDocument XML, as UTF-8.
#include "documents/chunked_output.h"

#include <QStringView>

namespace brisolt {

// Appends text for an attribute's value or an element's content: "&", "<", ">", '"' and "'"
// escaped, characters XML cannot hold as U+FFFD.
void appendXmlEscaped(ChunkedOutput& out, QStringView text);

// The text of a paragraph, appended run by run. Readers drop a space at the start of a
// paragraph and collapse a space after another, so such a space is written as <text:s/>; a tab
// is <text:tab/> and a line separator <text:line-break/>. "&", "<" and ">" are escaped, and
// characters XML cannot hold (most control characters, unpaired surrogates, U+FFFE and U+FFFF)
// become U+FFFD.
class OdfParagraphText {
public:
    void startParagraph() { spaceWouldCollapse_ = true; }
    // text: never splitting a surrogate pair.
    void append(ChunkedOutput& out, QStringView text);

private:
    void appendSpecial(ChunkedOutput& out, char16_t unit);

    bool spaceWouldCollapse_ = true;
};

}  // namespace brisolt
