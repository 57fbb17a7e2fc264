// The progress bar: drawn on a terminal for a large picture only, cleared when done.
#include "convert/progress_bar.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace brisolt {
namespace {

// Checks the exact bytes a bar writes, on a pseudo-terminal and on a plain temporary file. The
// fixture opens a fresh terminal pair for each test: the bar writes to the device end through
// stream, and shown() drains the controller end. Each bar lives in an inner block, so it is
// destroyed before the output is compared.
class Terminal : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(openpty(&controller, &device, nullptr, nullptr, nullptr), 0);
        stream = fdopen(device, "w");
        ASSERT_NE(stream, nullptr);
        // Once the terminal is drained, read() fails at once instead of blocking, which ends the
        // loop in shown().
        fcntl(controller, F_SETFL, O_NONBLOCK);
    }
    void TearDown() override
    {
        // Closes device as well, which fdopen tied to the stream.
        std::fclose(stream);
        close(controller);
    }
    // What reached the terminal so far.
    std::string shown()
    {
        std::string text;
        char buffer[4096];
        for (ssize_t n; (n = read(controller, buffer, sizeof buffer)) > 0;)
            text.append(buffer, std::size_t(n));
        return text;
    }

    int controller = -1;
    int device = -1;
    std::FILE* stream = nullptr;
};

TEST_F(Terminal, LargePictureGetsABarThatIsClearedAtTheEnd)
{
    {
        ProgressBar bar(stream, "big.bmp", 2'000'000);
        EXPECT_TRUE(bar.shown());
        bar.update(0.5);
        bar.update(0.501);  // the same percentage: not drawn again
        bar.update(1.0);
    }
    // At 0.5, 20 of the 40 cells are filled.
    EXPECT_EQ(shown(), "\rbig.bmp [####################                    ]  50%"
                       "\rbig.bmp [########################################] 100%"
                       "\r\x1b[K");
}

TEST_F(Terminal, SmallPictureGetsNone)
{
    {
        ProgressBar bar(stream, "small.bmp", 1'000'000);
        EXPECT_FALSE(bar.shown());
        bar.update(0.5);
    }
    EXPECT_EQ(shown(), "");
}

TEST(ProgressBar, NoneWhereTheStreamIsNoTerminal)
{
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    {
        ProgressBar bar(file, "big.bmp", 2'000'000);
        EXPECT_FALSE(bar.shown());
        bar.update(0.5);
    }
    // The position counts buffered bytes too, so zero rules out even unflushed output.
    EXPECT_EQ(std::ftell(file), 0);
    std::fclose(file);
}

}  // namespace
}  // namespace brisolt
