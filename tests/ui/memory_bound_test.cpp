// Renders measured against the memory the machine can give: the estimate of how many characters
// a view can take, and the window refusing a render that would not fit before anything is lost.
#include "tests/ui/window_fixture.h"
#include "ui/adapters/available_memory.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <limits>

namespace brisolt {
namespace {

constexpr std::int64_t MiB = std::int64_t(1) << 20;
constexpr std::int64_t GiB = std::int64_t(1) << 30;

struct FitCase {
    const char* name;
    std::optional<std::int64_t> available;
    std::int64_t inView;
    TextCost cost;
    std::int64_t fit;
};

void PrintTo(const FitCase& c, std::ostream* out)
{
    *out << c.name;
}

class CharactersThatFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(CharactersThatFit, KeepAQuarterBackAndCountTheTextAlreadyThere)
{
    EXPECT_EQ(charactersThatFit(GetParam().available, GetParam().inView, GetParam().cost), GetParam().fit);
}

INSTANTIATE_TEST_SUITE_P(
    Estimates, CharactersThatFit,
    ::testing::Values(
        FitCase{"UnknownMemoryNoBound", std::nullopt, 0, colourViewCost, std::numeric_limits<std::int64_t>::max()},
        FitCase{"ColourViewEmpty", 4 * GiB, 0, colourViewCost, 3 * GiB / 28},
        FitCase{"ColourViewWithTextAlready", 4 * GiB, 100'000'000, colourViewCost, (3 * GiB - 400'000'000) / 28},
        FitCase{"ColourViewWithAFixedPart", 4 * GiB, 100'000'000, TextCost{128 * MiB, 24},
                (3 * GiB - 128 * MiB - 400'000'000) / 28},
        FitCase{"PlainViewEmpty", 4 * GiB, 0, plainViewCost, 3 * GiB / 16},
        FitCase{"TextAlreadyFillingItNeverNegative", 100 * MiB, 100'000'000, plainViewCost, 0},
        FitCase{"NoMemory", 0, 0, plainViewCost, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Conservative but not timid: the renders the benchmarks run still fit a machine with a few GB
// free, a colour render of a 6000 x 4000 photo fits 4 GB, and one of 12000 x 8000 not 2 GB.
TEST(CharactersThatFitRenders, ComfortableRendersRunAndHugeOnesDoNot)
{
    EXPECT_GE(charactersThatFit(2 * GiB, 1, colourViewCost), 1080 * (1920 + 1));
    EXPECT_GE(charactersThatFit(2 * GiB, 1, plainViewCost), 3000 * (2 * 4000 + 1));
    EXPECT_GE(charactersThatFit(4 * GiB, 1, colourViewCost), 4000 * (6000 + 1));
    EXPECT_LT(charactersThatFit(2 * GiB, 1, colourViewCost), 8000 * (12000 + 1));
}

TEST(SystemMemory, ReadsWhatTheSystemHasAvailable)
{
    const std::optional<std::int64_t> available = SystemMemory().bytes();
    ASSERT_TRUE(available.has_value());
    EXPECT_GT(*available, 16 * MiB);
}

class SetMemory : public AvailableMemory {
public:
    std::optional<std::int64_t> bytes() const override { return available; }
    std::int64_t available = 0;
};

// The real window, its renders measured against memory set by the test.
class RenderWithinMemory : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = std::make_unique<MainWindow>(dialogs, nullptr, &memory);
        form->messagePump().setEventIntervalBounds(30, 60);
        form->showCentred();
        QApplication::processEvents();
    }

    SetMemory memory;
    testing::FakeDialogs dialogs;
    std::unique_ptr<MainWindow> form;
};

TEST_F(RenderWithinMemory, AColourRenderThatWouldNotFitIsRefusedAndTheViewsKept)
{
    form->colourTab.view->setPlainText(QStringLiteral("kept"));
    form->bwTab.view->setPlainText(QStringLiteral("kept too"));
    // The 60 x 50 sample makes 50 x 61 characters. Three quarters of this, less the kept text's
    // copy (5 x 4), is 3049 x 28 bytes and then some.
    memory.available = 113'892;
    form->colourTab.render->click();
    EXPECT_EQ(dialogs.errors, QStringList{QStringLiteral(
                                  "Not enough memory to render a 60x50 picture: it needs 3050 characters and only "
                                  "3049 fit.")});
    EXPECT_EQ(form->colourTab.view->toPlainText(), "kept");
    EXPECT_EQ(form->bwTab.view->toPlainText(), "kept too");
    EXPECT_TRUE(form->colourTab.render->isEnabled());
    EXPECT_TRUE(form->colourTab.view->isVisible());
    EXPECT_EQ(form->colourTab.statusPanels[2]->text(), "3000 символов");
    EXPECT_EQ(form->colourTab.statusPanels[4]->text(), "");

    // Just enough: four bytes more make room for the 3050th character.
    memory.available = 113'896;
    form->colourTab.render->click();
    EXPECT_EQ(dialogs.errors.size(), 1);
    EXPECT_EQ(form->colourTab.view->toPlainText().count(u'@'), 3000);
}

TEST_F(RenderWithinMemory, ABlackAndWhiteRenderThatWouldNotFitIsRefusedAndTheViewKept)
{
    form->bwTab.view->setPlainText(QStringLiteral("kept"));
    // The 49 x 11 sample makes 11 x 99 characters; 16 KiB takes (12288 - 5 x 4) / 16 = 766.
    memory.available = 16 * 1024;
    form->bwTab.render->click();
    EXPECT_EQ(dialogs.errors, QStringList{QStringLiteral(
                                  "Not enough memory to render a 49x11 picture: it needs 1089 characters and only "
                                  "766 fit.")});
    EXPECT_EQ(form->bwTab.view->toPlainText(), "kept");

    memory.available = 16 * MiB;
    form->bwTab.render->click();
    EXPECT_EQ(dialogs.errors.size(), 1);
    EXPECT_EQ(form->bwTab.view->toPlainText().size(), 4 + 11 * 99);
}

}  // namespace
}  // namespace brisolt
