/*
 * Presses the save buttons of the colour and plain tabs with scripted dialog answers, then checks
 * the files, the dialogs' settings and the collected error messages. A test queues its answers in
 * saveChoices before the clicks, in the order of the saves. The colour tab writes RTF or, with the
 * second file type, OpenDocument; the plain tab writes text with CR LF line ends. Where a save
 * fails, the tests check the message and that the view keeps its text. The parameterised test at
 * the end saves the same text to an ordinary file and to another kind of target and compares the
 * two.
 */
#include "tests/support/odt_reading.h"
#include "tests/support/save_target_kinds.h"
#include "tests/ui/window_fixture.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <optional>

namespace brisolt {
namespace {

using testing::WindowTest;

class SaveText : public WindowTest {
protected:
    // A file that can't be opened reads as "<missing>", so a test that expects an empty file
    // doesn't pass when there is none.
    QByteArray contentOf(const QString& path) const
    {
        QFile in(path);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<missing>");
    }
    QTemporaryDir folder;
};

TEST_F(SaveText, EachCommandSetsItsDialogAndTheFileNameCarriesOver)
{
    const QString doc = folder.filePath("art.doc");
    // The colour save gets a path and the plain save is cancelled. The second dialog still opens,
    // which is enough to see the name it starts with.
    dialogs.saveChoices = {doc, std::nullopt};
    form->colourTab.saveText->click();
    form->bwTab.saveText->click();

    ASSERT_EQ(dialogs.saveShowings.size(), 2u);
    const SaveDialogSettings& colour = dialogs.saveShowings[0];
    EXPECT_EQ(colour.title, "Текст WordPad`а");
    EXPECT_EQ(colour.defaultExtension, "doc");
    EXPECT_EQ(colour.filter, "Document Word (*.doc)|*.doc|Документ OpenDocument (*.odt)|*.odt");
    EXPECT_EQ(colour.fileName, "");
    const SaveDialogSettings& plain = dialogs.saveShowings[1];
    EXPECT_EQ(plain.title, "Обычный текст");
    EXPECT_EQ(plain.defaultExtension, "txt");
    EXPECT_EQ(plain.filter, "Text  (*.txt)|*.txt");
    // The name chosen on the colour tab is offered on the plain tab as it stands, with its .doc
    // ending.
    EXPECT_EQ(plain.fileName, doc);
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(SaveText, CancelWritesNothing)
{
    // No answer is queued here, so both dialogs end without a choice.
    form->bwTab.saveText->click();
    form->colourTab.saveText->click();
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(SaveText, RenderedPlainTextIsSavedWithCarriageReturnsAndLineFeeds)
{
    form->bwTab.render->click();
    const QString path = folder.filePath("art.txt");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older, longer file that is replaced without a question");
    old.close();

    dialogs.saveChoices = {path};
    form->bwTab.saveText->click();
    const QByteArray bytes = contentOf(path);
    // The text has 1078 characters besides its 11 line breaks, and each break takes two bytes:
    // 1078 + 22 = 1100.
    EXPECT_EQ(bytes.size(), 1100);
    EXPECT_EQ(bytes.count("\r\n"), 11);
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    // toPlainText separates lines with a bare line feed, so the expected bytes need the carriage
    // returns put in.
    EXPECT_EQ(bytes, form->bwTab.view->toPlainText().replace(u'\n', QStringLiteral("\r\n")).toLatin1());
}

TEST_F(SaveText, EmptyPlainViewGivesAnEmptyFileAndEmptyColourViewACompleteDocument)
{
    dialogs.saveChoices = {folder.filePath("empty.txt"), folder.filePath("empty.doc")};
    form->bwTab.saveText->click();
    form->colourTab.saveText->click();
    EXPECT_EQ(contentOf(folder.filePath("empty.txt")), "");
    const QByteArray rtf = contentOf(folder.filePath("empty.doc"));
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    // An RTF document is one brace group, so a closing brace at the end shows that it was
    // finished. The trim allows for white space after it.
    EXPECT_TRUE(rtf.trimmed().endsWith("}"));
}

TEST_F(SaveText, ColourRenderIsSavedAsRtfWhateverTheExtension)
{
    form->colourTab.render->click();
    dialogs.saveChoices = {folder.filePath("art.txt")};
    form->colourTab.saveText->click();
    const QByteArray rtf = contentOf(folder.filePath("art.txt"));
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    // A paragraph break per line break, "\\pard" and the like aside.
    EXPECT_EQ(QString::fromLatin1(rtf).count(QRegularExpression(QStringLiteral("\\\\par(?![a-z])"))), 50);
    EXPECT_EQ(rtf.count("@"), 3000);
}

TEST_F(SaveText, ColourRenderIsSavedAsOpenDocumentWithTheSecondFileType)
{
    form->colourTab.render->click();
    const QString path = folder.filePath("art.odt");
    // File types count from 1 in the order of the dialog's filter, so 2 is the OpenDocument entry.
    // The second save is cancelled and serves to show that the .odt path carries over.
    dialogs.saveChoices = {SaveChoice(path, 2), std::nullopt};
    form->colourTab.saveText->click();
    form->colourTab.saveText->click();

    const testing::ZipEntries entries = testing::readZipEntries(contentOf(path));
    // This has to stop the test when the entry is absent, since the at call below would throw.
    ASSERT_TRUE(entries.data.count(QStringLiteral("content.xml")));
    const QStringList paragraphs = testing::paragraphsOf(entries.data.at(QStringLiteral("content.xml")));
    // The render's leading empty line, then its 50 rows of 60 pixels, each in its colour.
    ASSERT_EQ(paragraphs.size(), 51);
    EXPECT_EQ(paragraphs.first(), QString());
    EXPECT_EQ(paragraphs.join(QString()).count(u'@'), 3000);
    // Each match is a six-digit colour that ends right before an @. As many matches as opening
    // brackets means that no bracket lacks its colour.
    EXPECT_EQ(paragraphs.join(QString()).count(QRegularExpression(QStringLiteral("#[0-9a-f]{6}\\]@"))),
              paragraphs.join(QString()).count(u'['));
    EXPECT_EQ(dialogs.saveShowings.at(1).fileName, path);
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(u'\n').toStdString();
}

TEST_F(SaveText, AnOpenDocumentThatCannotBeWrittenIsReportedAndTheOldFileKept)
{
    form->colourTab.render->click();
    const QString missing = folder.filePath("no such folder/art.odt");
    const QString existing = folder.filePath("art.odt");
    QFile old(existing);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older file");
    old.close();
    // Nowhere to build the package: a file where the temporary folder should be.
    const QByteArray temporaryFolder = qgetenv("TMPDIR");
    // Qt takes its temporary folder from TMPDIR on Unix. With a regular file in that place, no
    // temporary file can be created under it.
    qputenv("TMPDIR", QFile::encodeName(existing));
    // The first path fails because its folder doesn't exist, the second because the package can't
    // be built. Each gives its own message, in this order.
    dialogs.saveChoices = {SaveChoice(missing, 2), SaveChoice(existing, 2)};
    form->colourTab.saveText->click();
    form->colourTab.saveText->click();
    // qgetenv returns a null array for a variable that was not set. It is then unset again rather
    // than left empty, so later tests in this process see the environment as it was.
    temporaryFolder.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", temporaryFolder);

    EXPECT_EQ(dialogs.errors, (QStringList{QStringLiteral("Cannot create file %1.").arg(missing),
                                           QStringLiteral("Failed to Save Stream.")}));
    EXPECT_EQ(contentOf(existing), "an older file");
    EXPECT_EQ(form->colourTab.view->toPlainText().count(u'@'), 3000);
}

TEST_F(SaveText, AFileThatCannotBeCreatedIsReportedAndTheViewKept)
{
    form->bwTab.render->click();
    const QString path = folder.filePath("no such folder/art.txt");
    dialogs.saveChoices = {path};
    form->bwTab.saveText->click();
    EXPECT_EQ(dialogs.errors, QStringList{QStringLiteral("Cannot create file %1.").arg(path)});
    EXPECT_EQ(form->bwTab.view->toPlainText().size(), 11 * 99);
}

// A FIFO that nobody reads would hold a save forever: both saves fail at once with the open's
// message, and both views keep their text. A reader that stops taking bytes fails the save
// with its write error once the stall limit passes, the window painting meanwhile.
TEST_F(SaveText, NeitherSaveWaitsForAFifoNobodyReads)
{
    form->colourTab.render->click();
    form->bwTab.render->click();
    const QString fifo = folder.filePath("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    // One answer for each writer: RTF, OpenDocument, plain text.
    dialogs.saveChoices = {fifo, SaveChoice(fifo, 2), fifo};
    form->colourTab.saveText->click();
    form->colourTab.saveText->click();
    form->bwTab.saveText->click();
    const QString cannotCreate = QStringLiteral("Cannot create file %1.").arg(fifo);
    EXPECT_EQ(dialogs.errors, (QStringList{cannotCreate, cannotCreate, cannotCreate}));
    EXPECT_EQ(form->colourTab.view->toPlainText().count(u'@'), 3000);
    EXPECT_EQ(form->bwTab.view->toPlainText().size(), 11 * 99);
}

TEST_F(SaveText, ASaveWhoseReaderStallsFailsAfterTheLimitAndTheWindowPaints)
{
    form->bwTab.render->click();
    const QString fifo = folder.filePath("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    // O_NONBLOCK lets this open return although nobody writes yet. The open reader lets the save
    // open the FIFO too, so the failure comes from writing and not from opening.
    const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    // More than a pipe holds, so the save has to wait for room that never comes.
    form->bwTab.view->setPlainText(QString(200'000, u'@'));
    form->saveWaiting().stallLimit = std::chrono::milliseconds(300);
    int paints = 0;
    const auto paint = form->saveWaiting().whileWaiting;
    // The wrapper counts the calls and passes them on to the former callback. It holds references
    // to locals of this test, so no save may run on this form after the test body ends.
    form->saveWaiting().whileWaiting = [&] {
        ++paints;
        paint();
    };
    // Events other than input run while the save waits: a timer due meanwhile fires.
    bool timerFiredWhileWaiting = false;
    // Due at 100 ms, well inside the 300 ms stall. The flag is checked right after the click
    // returns, before another event loop could fire the timer late.
    QTimer::singleShot(100, form.get(), [&] { timerFiredWhileWaiting = paints > 0; });
    dialogs.saveChoices = {fifo};
    form->bwTab.saveText->click();
    ::close(reader);
    EXPECT_EQ(dialogs.errors, QStringList{QStringLiteral("Stream write error.")});
    // Five calls in a stall of 300 ms mean one about every 60 ms or faster.
    EXPECT_GE(paints, 5);
    EXPECT_TRUE(timerFiredWhileWaiting);
    EXPECT_EQ(form->bwTab.view->toPlainText().size(), 200'000);
}

// The plain save into each kind of thing the chosen path may name: the text reaches it, and it
// stays what it was.
class SaveTextInto : public SaveText, public ::testing::WithParamInterface<testing::SaveTargetKind> {};

TEST_P(SaveTextInto, ReachesTheTargetAndKeepsItsKind)
{
    form->bwTab.render->click();
    const QString reference = folder.filePath("reference.txt");
    // The target gets a folder of its own, so the reference file is not among the things its
    // set-up or checks find there.
    QTemporaryDir targetFolder;
    const std::unique_ptr<testing::PreparedTarget> target = GetParam().setUp(targetFolder.path());
    // The first save makes the reference from the same view, and the second goes to the target.
    // The expected bytes therefore need no copy in the test.
    dialogs.saveChoices = {reference, target->path()};
    form->bwTab.saveText->click();
    {
        // Root with CAP_DAC_OVERRIDE passes over permission bits, which would make a target that
        // relies on them meaningless. The optional is filled just for such targets, and the block
        // ends its life before the results are read.
        std::optional<testing::PermissionBitsBindRoot> binding;
        if (GetParam().needsPermissionBits) {
            binding.emplace();
            if (!binding->binds())
                GTEST_SKIP() << "running as root without the right to drop CAP_DAC_OVERRIDE";
        }
        form->bwTab.saveText->click();
    }
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(u'\n').toStdString();
    target->expectSaved(contentOf(reference));
}

INSTANTIATE_TEST_SUITE_P(Targets, SaveTextInto, ::testing::ValuesIn(testing::saveTargetKinds()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brisolt
