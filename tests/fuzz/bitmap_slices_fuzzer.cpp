// Feeds arbitrary bytes to the bitmap reader as a file read a slice at a time, each read giving
// as many bytes as the input's first two bytes choose, and compares it with the reader of the
// whole file in memory: the same picture, or the same message.
#include "base/errors.h"
#include "pictures/bmp_reader.h"
#include "tests/support/sliced_file.h"

#include <QImage>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <variant>

namespace {

using namespace brisolt;

using Outcome = std::variant<QImage, std::string>;

template <typename Read>
Outcome outcomeOf(Read read)
{
    try {
        return read();
    } catch (const Error& error) {
        return std::string(error.what());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const qint64 slice = 1 + (qint64(data[0]) << 8 | data[1]);
    const QByteArray file(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));
    const Outcome whole = outcomeOf([&] { return readBitmap(file); });
    testing::SlicedFile device(file, slice);
    const Outcome sliced = outcomeOf([&] { return readBitmap(device); });
    if (whole != sliced)
        std::abort();
    return 0;
}
