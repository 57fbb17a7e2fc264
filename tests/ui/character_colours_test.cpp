#include "ui/colour_view/character_colours.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace brisolt {
namespace {

using Word = CharacterColours::Word;

std::vector<Word> contentOf(const CharacterColours& colours)
{
    std::vector<Word> words(colours.size());
    colours.copy(0, words);
    return words;
}

// Edits anywhere, of any size, against a plain vector doing the same: the gap moves both ways,
// grows while words sit on both of its sides, and the words read one at a time and in bulk
// are the same.
TEST(CharacterColours, KeepsTheWordsOfAnyRunOfEditsInOrder)
{
    std::mt19937 random(20261216);
    CharacterColours colours;
    std::vector<Word> expected;
    Word next = 1;
    for (int edit = 0; edit < 3000; ++edit) {
        const std::size_t position = random() % (expected.size() + 1);
        const std::size_t removed = random() % 4 == 0 ? random() % (expected.size() - position + 1) / 4 : 0;
        const std::size_t added = random() % 3 == 0 ? random() % 300 : random() % 3;
        std::vector<Word> words(added);
        for (Word& word : words)
            word = next++;
        if (edit % 2 == 0) {
            colours.replace(position, removed, words);
        } else {
            words.assign(added, next++);
            colours.replace(position, removed, added, words.empty() ? 0 : words.front());
        }
        expected.erase(expected.begin() + std::ptrdiff_t(position), expected.begin() + std::ptrdiff_t(position + removed));
        expected.insert(expected.begin() + std::ptrdiff_t(position), words.begin(), words.end());

        ASSERT_EQ(colours.size(), expected.size()) << "edit " << edit;
        if (edit % 100 == 0 || edit > 2990) {
            ASSERT_EQ(contentOf(colours), expected) << "edit " << edit;
            for (std::size_t i = 0; i < expected.size(); i += 7)
                ASSERT_EQ(colours.at(i), expected[i]) << "edit " << edit << ", word " << i;
        }
    }
    std::vector<Word> middle(10);
    colours.copy(expected.size() / 2, middle);
    EXPECT_EQ(middle, std::vector<Word>(expected.begin() + std::ptrdiff_t(expected.size() / 2),
                                        expected.begin() + std::ptrdiff_t(expected.size() / 2 + 10)));

}

// A huge text mostly taken away, as when the view is cleared after a huge render: what stays
// is kept in order, and the text grows again from there.
TEST(CharacterColours, KeepsWhatStaysOfAHugeTextMostlyTakenAway)
{
    CharacterColours colours;
    std::vector<Word> huge(3'000'000);
    for (std::size_t i = 0; i < huge.size(); ++i)
        huge[i] = Word(i);
    colours.replace(0, 0, huge);
    colours.replace(5, huge.size() - 10, std::span<const Word>());
    EXPECT_EQ(contentOf(colours), (std::vector<Word>{0, 1, 2, 3, 4, 2'999'995, 2'999'996, 2'999'997, 2'999'998, 2'999'999}));
    colours.replace(10, 0, 2, CharacterColours::ofRgb(0x123456));
    colours.replace(0, 12, std::span<const Word>());
    EXPECT_EQ(colours.size(), 0u);
    colours.replace(0, 0, 3, CharacterColours::automatic);
    EXPECT_EQ(contentOf(colours), std::vector<Word>(3, CharacterColours::automatic));
}

}  // namespace
}  // namespace brisolt
