// Data another program offers on the clipboard, pasted into the colour view with a real Ctrl+V:
// whatever it holds, the window answers at once, grows by a few megabytes at most, and the view
// is left as it was or holds what the data sensibly says.
#include "tests/desktop/desktop_fixture.h"
#include "tests/support/clipboard_payloads.h"
#include "tests/support/process_status.h"
#include "ui/colour_view/colour_text_format.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QMimeData>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextFormat>
#include <QtEndian>

namespace brisolt {
namespace {

using testing::DesktopWindow;

// AddressSanitizer holds freed memory back and keeps a shadow of it: a process's growth says
// nothing of the program's then.
#ifdef __SANITIZE_ADDRESS__
constexpr bool underAddressSanitizer = true;
#else
constexpr bool underAddressSanitizer = false;
#endif

struct Offer {
    const char* name;
    QString type;
    QByteArray data;
    // What the view holds once the data is pasted at its end, before the key typed after it;
    // nothing for the view as it was.
    std::optional<QString> pastedText;
    // How long the paste may hold the window, and how much the process may grow by it: a few
    // megabytes but for what the view then holds.
    int answerWithinMs = 5'000;
    int growthWithinMiB = 16;
};

// The view's format announcing more runs than anyone has memory for.
QByteArray runsBeyondItsBytes()
{
    QByteArray bytes(12, '\0');
    qToLittleEndian(quint32(2), bytes.data());
    qToLittleEndian(quint32(0xFFFFFFFF), bytes.data() + 4);
    return bytes;
}

// One line of a million characters, each a colour of its own, as the view copies it: Qt's own
// layout of such a line takes the plain editor as long as the colour view (the benchmark
// measures it at sixteen million).
QByteArray oneLongLine()
{
    PastedText text;
    text.runs.push_back({QString(1'000'000, u'#'), QTextCharFormat()});
    text.colours.resize(1'000'000);
    for (std::size_t i = 0; i < text.colours.size(); ++i)
        text.colours[i] = CharacterColours::ofRgb(std::uint32_t(i * 2654435761u) & 0xFFFFFF);
    return colourTextData(text);
}

// Two characters whose colours have alpha bytes of 0 and 0x80.
QByteArray translucentColours()
{
    PastedText text;
    text.runs.push_back({QStringLiteral("tr"), QTextCharFormat()});
    text.colours = {0x00FF0000, 0x800000FF};
    return colourTextData(text);
}

QByteArray nestedHtml(const char* open, const char* close, int depth)
{
    return "<html><body>" + QByteArray(open).repeated(depth) + "deep" + QByteArray(close).repeated(depth)
           + "</body></html>";
}


// Offers the data on the X clipboard from another program (xclip), as its only format.
class ClipboardOffer {
public:
    ClipboardOffer(const QString& type, const QByteArray& data)
    {
        QFile file(folder_.filePath(QStringLiteral("offer")));
        if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
            return;
        file.close();
        // The last offer's program has gone: once Qt has seen it go, the format it finds is the
        // new program's.
        const auto offering = [&type] { return QGuiApplication::clipboard()->mimeData()->hasFormat(type); };
        if (!QTest::qWaitFor([&] { return !offering(); }, 10'000))
            return;
        xclip_.start(QStringLiteral("xclip"), {QStringLiteral("-quiet"), QStringLiteral("-selection"),
                                               QStringLiteral("clipboard"), QStringLiteral("-target"), type,
                                               QStringLiteral("-in"), file.fileName()});
        offered_ = xclip_.waitForStarted() && QTest::qWaitFor(offering, 10'000);
    }
    ~ClipboardOffer()
    {
        xclip_.kill();
        xclip_.waitForFinished();
    }
    bool offered() const { return offered_; }

private:
    QTemporaryDir folder_;
    QProcess xclip_;
    bool offered_ = false;
};

TEST_F(DesktopWindow, DataAnyProgramOffersPastesAsItSensiblySaysWithTheWindowAnswering)
{
    const std::vector<Offer> offers = {
        {"FormerFormatWithAHollowPolygon", QLatin1String(colourTextMimeType),
         testing::formerColourTextWithAHollowPolygon(), {}},
        {"RunsBeyondItsBytes", QLatin1String(colourTextMimeType), runsBeyondItsBytes(), {}},
        {"TranslucentColours", QLatin1String(colourTextMimeType), translucentColours(), QStringLiteral("tr")},
        {"ListsNestedTwentyThousandDeep", QStringLiteral("text/html"), nestedHtml("<ul><li>", "</li></ul>", 20'000),
         QStringLiteral("deep")},
        {"DivisionsNestedTwentyThousandDeep", QStringLiteral("text/html"), nestedHtml("<div>", "</div>", 20'000),
         QStringLiteral("deep")},
        {"APictureFromAnEndlessFile", QStringLiteral("text/html"), "<p>a<img src=\"file:///dev/zero\">b</p>",
         QStringLiteral("a\uFFFCb")},
        {"AStyleSheetFromAnEndlessFile", QStringLiteral("text/html"),
         "<style>@import url(\"file:///dev/zero\");</style><p style=\"background:url('/dev/zero')\">c</p>",
         QStringLiteral("c")},
        {"OneLineOfAMillionCharacters", QLatin1String(colourTextMimeType), oneLongLine(),
         QString(1'000'000, u'#'), 20'000, 64},
    };
    // Whatever an earlier test copied is no longer offered.
    QGuiApplication::clipboard()->clear();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    ColourTextEdit& view = *form->colourTab.view;
    testing::X11Keyboard input;
    clickAt(input, view.viewport()->mapToGlobal(view.viewport()->rect().center()), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.hasFocus(); }));

    for (const Offer& offer : offers) {
        SCOPED_TRACE(offer.name);
        view.setPlainText(QStringLiteral("before "));
        view.moveCursor(QTextCursor::End);
        const ClipboardOffer clipboard(offer.type, offer.data);
        ASSERT_TRUE(clipboard.offered());
        const qint64 residentBefore = testing::statusKiB("VmRSS:");

        QElapsedTimer answer;
        answer.start();
        typeChord(input, testing::controlKeysym, 'v');
        input.press('z');
        input.release('z');
        // The z is typed once the paste is done: the window has taken both keys.
        const bool answered = QTest::qWaitFor([&] { return view.toPlainText().endsWith(u'z'); }, 60'000);
        ASSERT_TRUE(answered);
        EXPECT_LT(answer.elapsed(), offer.answerWithinMs);
        if (!underAddressSanitizer) {
            EXPECT_LT(testing::statusKiB("VmRSS:") - residentBefore, offer.growthWithinMiB * 1024);
        }

        const QString text = view.toPlainText();
        EXPECT_EQ(text, QStringLiteral("before ") + offer.pastedText.value_or(QString()) + u'z');
        for (std::size_t i = 0; i < view.characterColours().size(); ++i) {
            const CharacterColours::Word colour = view.characterColours().at(i);
            EXPECT_TRUE(CharacterColours::isAutomatic(colour) || qAlpha(colour) == 0xFF) << i;
        }
    }
}

}  // namespace
}  // namespace brisolt
