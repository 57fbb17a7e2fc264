#pragma once
// Styled runs as an OpenDocument Text file (.odt): a zip package of the text (content.xml), its
// default face (styles.xml) and the manifest, with the mimetype first and stored.
#include "documents/styled_runs.h"
#include "platform/byte_sink.h"

#include <string>

namespace brisolt {

// Builds the package in a temporary folder, then hands its bytes on a chunk at a time.
// failure: the message of the Error thrown when the package cannot be built; errors of write
// pass through as they are.
void writeOdt(const StyledRuns& runs, const ByteSink& write, const std::string& failure);

}  // namespace brisolt
