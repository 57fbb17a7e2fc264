#pragma once
// Bytes gathered in a buffer and handed on a piece at a time, so that a writer's output never
// needs to be whole in memory.
#include <QByteArrayView>

#include <functional>
#include <string>

namespace brisolt {

class PieceBuffer {
public:
    explicit PieceBuffer(std::function<void(QByteArrayView)> write) : write_(std::move(write))
    {
        bytes_.reserve(pieceSize + 4096);
    }

    // Appended to by the writer, which calls handOnWhenFull() often enough.
    std::string& bytes() { return bytes_; }
    void handOnWhenFull()
    {
        if (bytes_.size() >= pieceSize)
            handOn();
    }
    void finish() { handOn(); }

private:
    static constexpr std::size_t pieceSize = 256 * 1024;

    void handOn()
    {
        if (bytes_.empty())
            return;
        write_(QByteArrayView(bytes_.data(), qsizetype(bytes_.size())));
        bytes_.clear();
    }

    std::function<void(QByteArrayView)> write_;
    std::string bytes_;
};

}  // namespace brisolt
