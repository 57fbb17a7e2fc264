#pragma once
// Where a writer's bytes go: a file being saved, stdout, a zip entry, a buffer. Writers hand
// their output on a chunk at a time (chunked_output.h gathers them), so that no document needs
// to be whole in memory; a sink that cannot take a chunk throws.
#include <QByteArrayView>

#include <functional>

namespace brisolt {

using ByteSink = std::function<void(QByteArrayView bytes)>;

}  // namespace brisolt
