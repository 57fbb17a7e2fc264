#pragma once
// Reading a metafile's headers and records: every read is checked against the bytes it may
// use, and one that does not fit refuses the whole file.
#include <QColor>

#include <cstdint>

namespace brisolt::metafile {

// Throws Error("Metafile is not valid"), the one message for every file the reader cannot
// accept.
[[noreturn]] void refuse();

// The bytes of one header or record, read little-endian. A read that does not fit refuses the
// file, so no field is ever used before it is known to lie inside its record.
class Fields {
public:
    Fields(const char* data, std::int64_t size) : data_(data), size_(size) {}

    std::int64_t size() const { return size_; }
    bool has(std::int64_t at, std::int64_t length) const
    {
        return at >= 0 && length >= 0 && at <= size_ && length <= size_ - at;
    }
    const char* bytes(std::int64_t at, std::int64_t length) const
    {
        if (!has(at, length))
            refuse();
        return data_ + at;
    }
    Fields from(std::int64_t at) const { return Fields(bytes(at, 0), size_ - at); }

    std::uint8_t u8(std::int64_t at) const { return static_cast<std::uint8_t>(*bytes(at, 1)); }
    std::uint16_t u16(std::int64_t at) const
    {
        const auto* b = reinterpret_cast<const unsigned char*>(bytes(at, 2));
        return static_cast<std::uint16_t>(b[0] | b[1] << 8);
    }
    std::int16_t i16(std::int64_t at) const { return static_cast<std::int16_t>(u16(at)); }
    std::uint32_t u32(std::int64_t at) const
    {
        const auto* b = reinterpret_cast<const unsigned char*>(bytes(at, 4));
        return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16
            | std::uint32_t(b[3]) << 24;
    }
    std::int32_t i32(std::int64_t at) const { return static_cast<std::int32_t>(u32(at)); }
    float f32(std::int64_t at) const;
    // Red, green and blue bytes; the fourth byte (palette use) is not read.
    QColor colour(std::int64_t at) const
    {
        bytes(at, 4);
        return QColor(u8(at), u8(at + 1), u8(at + 2));
    }

private:
    const char* data_;
    std::int64_t size_;
};

}  // namespace brisolt::metafile
