#pragma once
// A file whose every read gives at most a few bytes, as a pipe or some network mounts give them:
// a reader must ask again for the rest. Opened unbuffered, so that no buffer of Qt's gathers the
// slices for the reader.
#include <QIODevice>

#include <algorithm>
#include <cstring>

namespace brisolt::testing {

class SlicedFile : public QIODevice {
public:
    SlicedFile(const QByteArray& bytes, qint64 slice) : bytes_(bytes), slice_(slice)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    qint64 size() const override { return bytes_.size(); }

protected:
    qint64 readData(char* data, qint64 most) override
    {
        const qint64 count = std::min({most, slice_, qint64(bytes_.size()) - pos()});
        if (count <= 0)
            return 0;
        std::memcpy(data, bytes_.constData() + pos(), std::size_t(count));
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    const QByteArray bytes_;
    const qint64 slice_;
};

}  // namespace brisolt::testing
