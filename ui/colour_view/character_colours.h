#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace brisolt {

// The colour of each character of a view's text, 4 bytes a character, in the text's positions
// (line breaks included). A word is 0xFFrrggbb for a colour of its own, or automatic for a
// character shown in the view's text colour.
//
// The words sit in a gap buffer: a render appends at the end, and the user edits in one place at
// a time, so an edit moves only the words between the last edit and this one, not the whole art.
class CharacterColours {
public:
    using Word = std::uint32_t;
    static constexpr Word automatic = 0;
    static constexpr Word ofRgb(std::uint32_t rgb) { return 0xFF000000u | rgb; }
    static constexpr bool isAutomatic(Word word) { return word == automatic; }

    std::size_t size() const { return capacity_ - (gapEnd_ - gapStart_); }
    Word at(std::size_t position) const
    {
        return words_[position < gapStart_ ? position : position + (gapEnd_ - gapStart_)];
    }
    // Replaces `removed` words from position on with `added`.
    void replace(std::size_t position, std::size_t removed, std::span<const Word> added);
    // Replaces `removed` words from position on with `count` words alike.
    void replace(std::size_t position, std::size_t removed, std::size_t count, Word word);
    // Copies the words from position on into out, as many as it holds.
    void copy(std::size_t position, std::span<Word> out) const;

private:
    // Removes `removed` words at position and leaves room for `added` there, at the gap's start.
    void openGap(std::size_t position, std::size_t removed, std::size_t added);
    // Moves the words into a buffer of the capacity given, the gap where it stands.
    void reallocate(std::size_t capacity);

    std::unique_ptr<Word[]> words_;
    std::size_t capacity_ = 0;
    std::size_t gapStart_ = 0;
    std::size_t gapEnd_ = 0;
};

}  // namespace brisolt
