/*
 * Measures the memory still to be had and turns it into a number of characters. SystemMemory gives
 * the kernel's figure in bytes, and charactersThatFit() works out from such a figure, or its
 * absence, how much more text a view can take.
 */
#include "ui/adapters/available_memory.h"

#include <QFile>

#include <algorithm>
#include <limits>

namespace brisolt {

std::optional<std::int64_t> SystemMemory::bytes() const
{
    QFile info(QStringLiteral("/proc/meminfo"));
    if (!info.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Read whole: a file of /proc has no size, so reading line by line would stop at once.
    // "MemAvailable:    8123456 kB"
    for (const QByteArray& line : info.readAll().split('\n')) {
        if (!line.startsWith("MemAvailable:"))
            continue;
        const QList<QByteArray> fields = line.mid(13).simplified().split(' ');
        bool number = false;
        const qint64 kilobytes = fields.value(0).toLongLong(&number);
        // value() gives an empty array for a missing field, so a line cut short ends here too.
        if (!number || fields.value(1) != "kB")
            return std::nullopt;
        return std::int64_t(kilobytes) * 1024;
    }
    return std::nullopt;
}

std::int64_t charactersThatFit(std::optional<std::int64_t> availableBytes, std::int64_t charactersInView,
                               TextCost cost)
{
    if (!availableBytes)
        return std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t copyBytes = 4;
    // With 1,600,000 bytes available, no characters in view and plainViewCost, 1,200,000 bytes are
    // usable, and divided by 12 + 4 they hold 75,000 characters.
    const std::int64_t usable = *availableBytes / 4 * 3 - cost.fixedBytes - charactersInView * copyBytes;
    return std::max<std::int64_t>(usable / (cost.bytesPerCharacter + copyBytes), 0);
}

}  // namespace brisolt
