#pragma once
// A zip package (as OpenDocument files are) written through libzip into a file of its own:
// entries stored or compressed, in the order added, each dated 1980-01-01 00:00 so that the
// same entries always give the same bytes.
#include "platform/byte_sink.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

struct zip;
struct zip_source;

namespace brisolt {

class ProducedEntry;

class ZipPackage {
public:
    // Writes an entry's bytes into the sink it is given, a chunk at a time.
    using EntryProducer = std::function<void(const ByteSink&)>;

    // The package replaces any file at path when it is written. failure: the message of the
    // Error thrown when it cannot be.
    ZipPackage(const QString& path, std::string failure);
    ~ZipPackage();
    ZipPackage(const ZipPackage&) = delete;
    ZipPackage& operator=(const ZipPackage&) = delete;

    void addStored(const char* name, QByteArray bytes);
    void addCompressed(const char* name, QByteArray bytes);
    // An entry too large to hold: its producer runs on a thread of its own while the package is
    // written, and its bytes are deflated as they come, in blocks on every core
    // (deflated_blocks.h). An exception it throws is rethrown by write().
    void addCompressed(const char* name, EntryProducer produce);

    // Writes the package. The object is spent afterwards.
    void write();

private:
    void add(const char* name, ::zip_source* source, bool compressed);
    [[noreturn]] void fail();

    ::zip* archive_ = nullptr;
    std::string failure_;
    std::vector<QByteArray> buffers_;  // kept until written: libzip reads them then
    std::vector<std::unique_ptr<ProducedEntry>> produced_;
};

}  // namespace brisolt
