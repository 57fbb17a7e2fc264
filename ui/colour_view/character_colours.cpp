#include "ui/colour_view/character_colours.h"

#include <algorithm>

namespace brisolt {
namespace {

// Below this many words, a buffer is kept whatever part of it is used.
constexpr std::size_t sparseAbove = std::size_t(1) << 20;

}  // namespace

void CharacterColours::openGap(std::size_t position, std::size_t removed, std::size_t added)
{
    const std::size_t gap = gapEnd_ - gapStart_;
    if (position < gapStart_) {
        // The words from position to the gap move to its far side.
        const std::size_t moved = gapStart_ - position;
        std::copy_backward(words_.get() + position, words_.get() + gapStart_, words_.get() + gapEnd_);
        gapStart_ = position;
        gapEnd_ -= moved;
    } else if (position > gapStart_) {
        const std::size_t moved = position - gapStart_;
        std::copy_n(words_.get() + gapEnd_, moved, words_.get() + gapStart_);
        gapStart_ = position;
        gapEnd_ += moved;
    }
    gapEnd_ += removed;
    const std::size_t length = size();
    if (gap + removed < added) {
        // Grown by half at least, so that appending a row at a time costs a constant per word.
        reallocate(std::max(length + added, capacity_ + capacity_ / 2 + 64));
    } else if (length + added < capacity_ / 4 && capacity_ > sparseAbove) {
        // A text mostly emptied (the view cleared after a huge render) gives its memory back.
        reallocate(length + added + (length + added) / 2 + 64);
    }
}

void CharacterColours::reallocate(std::size_t capacity)
{
    auto words = std::make_unique_for_overwrite<Word[]>(capacity);
    const std::size_t after = capacity_ - gapEnd_;
    std::copy_n(words_.get(), gapStart_, words.get());
    std::copy_n(words_.get() + gapEnd_, after, words.get() + capacity - after);
    words_ = std::move(words);
    gapEnd_ = capacity - after;
    capacity_ = capacity;
}

void CharacterColours::replace(std::size_t position, std::size_t removed, std::span<const Word> added)
{
    openGap(position, removed, added.size());
    std::copy(added.begin(), added.end(), words_.get() + gapStart_);
    gapStart_ += added.size();
}

void CharacterColours::replace(std::size_t position, std::size_t removed, std::size_t count, Word word)
{
    openGap(position, removed, count);
    std::fill_n(words_.get() + gapStart_, count, word);
    gapStart_ += count;
}

void CharacterColours::copy(std::size_t position, std::span<Word> out) const
{
    const std::size_t end = position + out.size();
    Word* to = out.data();
    if (position < gapStart_) {
        const std::size_t before = std::min(end, gapStart_) - position;
        to = std::copy_n(words_.get() + position, before, to);
        position += before;
    }
    if (position < end) {
        const std::size_t gap = gapEnd_ - gapStart_;
        std::copy_n(words_.get() + position + gap, end - position, to);
    }
}

}  // namespace brisolt
