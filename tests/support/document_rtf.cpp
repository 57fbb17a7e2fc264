/*
 * Runs writeRtf over the document's runs and appends the chunks to one byte array in the order
 * they come.
 */
#include "tests/support/document_rtf.h"

#include "documents/document_runs.h"
#include "documents/rtf_writer.h"

namespace brisolt::testing {

QByteArray documentToRtf(const QTextDocument& document, std::optional<QRgb> unformattedColour)
{
    QByteArray rtf;
    writeRtf(DocumentRuns(document, unformattedColour), [&rtf](QByteArrayView chunk) { rtf.append(chunk); });
    return rtf;
}

}  // namespace brisolt::testing
