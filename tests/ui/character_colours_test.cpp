#include "ui/character_colours.h"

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

    colours.clear();
    EXPECT_EQ(colours.size(), 0u);
    colours.replace(0, 0, 3, CharacterColours::ofRgb(0x123456));
    EXPECT_EQ(contentOf(colours), std::vector<Word>(3, 0xFF123456u));
}

}  // namespace
}  // namespace brisolt
