#pragma once
// content.xml of an OpenDocument text: the faces and automatic styles of the runs, then their
// text, a paragraph for each of the producer's paragraphs.
#include "documents/styled_runs.h"
#include "platform/byte_sink.h"


namespace brisolt {

// Walks the formats once for the styles, then the runs; hands the XML on a chunk at a time.
void writeOdtContent(const StyledRuns& runs, const ByteSink& write);

// The namespaces that content.xml and styles.xml declare on their root element.
extern const char* const odfNamespaces;

}  // namespace brisolt
