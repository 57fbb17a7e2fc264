#pragma once
// Characters in RTF: `\`, `{` and `}` escaped, a tab as `\tab`, a line separator as `\line`,
// other characters outside printable ASCII as `\uN` with the Windows-1251 byte as fallback, or
// `?` where there is none (the header declares `\uc1`: one fallback byte).
#include "formats/rtf_source.h"

#include <QStringView>

#include <string>

namespace brisolt {

// Appends the RTF form of one UTF-16 code unit, other than tab and line separator, to `out`.
void appendRtfEscaped(std::string& out, char16_t unit);

// Writes text in a paragraph: printable ASCII as it is, every other unit as its control word
// or escape.
void writeRtfText(RtfSource& out, QStringView text);

}  // namespace brisolt
