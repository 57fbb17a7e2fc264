// The open and save dialogs as the window shows them: Qt's own file dialog, driven on the
// offscreen platform by finding its widgets and typing into them.
#include "ui/dialogs.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace brisolt {
namespace {

// Runs `answer` on the file dialog once it shows.
void whenShown(std::function<void(QFileDialog&)> answer)
{
    QTimer::singleShot(0, [answer = std::move(answer)] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        answer(*dialog);
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the dialog is still open";
            dialog->reject();
        }
    });
}

QStringList fileTypes(const QFileDialog& dialog)
{
    const auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    QStringList texts;
    for (int i = 0; i < types->count(); ++i)
        texts << types->itemText(i);
    return texts;
}

// The view of the folder's files that the dialog shows: a detailed or a plain list.
QAbstractItemView* folderView(const QFileDialog& dialog)
{
    return dialog.findChild<QAbstractItemView*>(dialog.viewMode() == QFileDialog::Detail ? QStringLiteral("treeView")
                                                                                         : QStringLiteral("listView"));
}

// The names the folder's view shows, in its order.
QStringList listed(const QFileDialog& dialog)
{
    const QAbstractItemView* view = folderView(dialog);
    QStringList names;
    for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
        names << view->model()->index(row, 0, view->rootIndex()).data().toString();
    return names;
}

void expectListing(const QFileDialog& dialog, const QStringList& expected)
{
    // The listing fills and refilters in the background.
    if (!QTest::qWaitFor([&] { return listed(dialog) == expected; })) {
        EXPECT_EQ(listed(dialog).join(u'|').toStdString(), expected.join(u'|').toStdString());
    }
}

void typeIntoNameField(QFileDialog& dialog, const QString& typed)
{
    auto* nameField = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    // The dialog follows typing only in a focused field, as the user's typing always is.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    nameField->setFocus();
    ASSERT_TRUE(nameField->hasFocus());
    nameField->selectAll();
    QTest::keyClicks(nameField, typed);
    QTest::keyClick(nameField, Qt::Key_Return);
}

class FileDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"picture.bmp", "picture.wmf", "notes.txt", "art.doc", "more/other.wmf"}) {
            QDir(folder.path()).mkpath(QFileInfo(folder.filePath(name)).path());
            ASSERT_TRUE(QFile(folder.filePath(name)).open(QIODevice::WriteOnly));
        }
    }

    std::optional<QString> open(const QString& filter = QStringLiteral("Bitmap   (*.bmp)|*.bmp"))
    {
        return dialogs.chooseFileToOpen(nullptr, OpenDialogSettings{QStringLiteral("Открыть картинку"), filter,
                                                                    folder.filePath(QStringLiteral("picture.bmp"))});
    }

    std::optional<QString> save(const QString& filter, const QString& fileName = QStringLiteral("result"))
    {
        const std::optional<SaveChoice> chosen = dialogs.chooseFileToSave(
            nullptr, SaveDialogSettings{QStringLiteral("Сохранить текст"), QStringLiteral("doc"), filter,
                                        folder.filePath(fileName)});
        return chosen ? std::optional(chosen->fileName) : std::nullopt;
    }

    std::optional<QString> show(QFileDialog::AcceptMode mode, const QString& filter)
    {
        return mode == QFileDialog::AcceptOpen ? open(filter) : save(filter);
    }

    QTemporaryDir folder;
    QtDialogs dialogs;
};

struct FileTypes {
    const char* name;
    QFileDialog::AcceptMode mode;
    const char* filter;
    QStringList shown;
    QStringList listed;
};

void PrintTo(const FileTypes& types, std::ostream* out)
{
    *out << types.name;
}

class FileTypesTest : public FileDialogTest, public ::testing::WithParamInterface<FileTypes> {};

TEST_P(FileTypesTest, ShowTheirDescriptionsAsGivenAndListByTheirPatterns)
{
    const FileTypes& types = GetParam();
    whenShown([&types](QFileDialog& dialog) {
        EXPECT_EQ(fileTypes(dialog).join(u'|').toStdString(), types.shown.join(u'|').toStdString());
        expectListing(dialog, types.listed);
        dialog.reject();
    });
    EXPECT_FALSE(show(types.mode, QString::fromUtf8(types.filter)));
}

INSTANTIATE_TEST_SUITE_P(
    FileDialog, FileTypesTest,
    ::testing::Values(
        FileTypes{"OpenBitmap", QFileDialog::AcceptOpen, "Bitmap   (*.bmp)|*.bmp", {"Bitmap   (*.bmp)"},
                  {"more", "picture.bmp"}},
        FileTypes{"SaveDocument", QFileDialog::AcceptSave, "Document Word (*.doc)|*.doc", {"Document Word (*.doc)"},
                  {"more", "art.doc"}},
        FileTypes{"SaveText", QFileDialog::AcceptSave, "Text  (*.txt)|*.txt", {"Text  (*.txt)"},
                  {"more", "notes.txt"}},
        // The dialog needs the patterns in parentheses to list by them.
        FileTypes{"DescriptionWithoutItsPatterns", QFileDialog::AcceptOpen, "Pictures|*.bmp;*.wmf",
                  {"Pictures (*.bmp *.wmf)"}, {"more", "picture.bmp", "picture.wmf"}}),
    [](const ::testing::TestParamInfo<FileTypes>& info) { return info.param.name; });

// The dialog lists by the position of the chosen type, so the texts put back change nothing
// there: choosing another type lists by its pattern and gives the typed name its extension.
TEST_F(FileDialogTest, ChoosingAnotherTypeListsAndNamesByIt)
{
    whenShown([](QFileDialog& dialog) {
        expectListing(dialog, {"more", "art.doc"});
        auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        QTest::keyClick(types, Qt::Key_Down);
        EXPECT_EQ(dialog.selectedNameFilter().toStdString(), "Text  (*.txt)");
        expectListing(dialog, {"more", "notes.txt"});
        QTest::keyClick(dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")), Qt::Key_Return);
    });
    const std::optional<QString> chosen =
        save(QStringLiteral("Document Word (*.doc)|*.doc|Text  (*.txt)|*.txt"), QStringLiteral("result.doc"));
    EXPECT_EQ(chosen.value_or(QString()).toStdString(), folder.filePath(QStringLiteral("result.txt")).toStdString());
}

// A name typed without an extension takes the chosen type's: the given default extension while
// the first type is chosen, its pattern's while another is; the choice names the type.
TEST_F(FileDialogTest, ANameTypedWithoutExtensionTakesTheChosenTypes)
{
    const QString filter = QStringLiteral("Document Word (*.doc)|*.doc|Документ OpenDocument (*.odt)|*.odt");
    for (const auto& [type, extension] : {std::pair{1, "doc"}, std::pair{2, "odt"}}) {
        whenShown([type = type](QFileDialog& dialog) {
            auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            for (int i = 1; i < type; ++i)
                QTest::keyClick(types, Qt::Key_Down);
            typeIntoNameField(dialog, QStringLiteral("typed"));
        });
        const std::optional<SaveChoice> chosen = dialogs.chooseFileToSave(
            nullptr, SaveDialogSettings{QStringLiteral("Текст WordPad`а"), QStringLiteral("doc"), filter, {}});
        ASSERT_TRUE(chosen) << extension;
        EXPECT_EQ(QFileInfo(chosen->fileName).fileName().toStdString(), std::string("typed.") + extension);
        EXPECT_EQ(chosen->filterIndex, type);
    }
}

struct TypedPattern {
    const char* name;
    QFileDialog::AcceptMode mode;
    const char* typed;
    QStringList listed;
};

void PrintTo(const TypedPattern& pattern, std::ostream* out)
{
    *out << pattern.name;
}

class TypedPatternTest : public FileDialogTest, public ::testing::WithParamInterface<TypedPattern> {};

// A pattern typed into the name field lists what it matches, instead of being taken for the
// name of a file; the dialog stays open.
TEST_P(TypedPatternTest, ListsWhatItMatchesAndKeepsTheDialogOpen)
{
    const TypedPattern& pattern = GetParam();
    whenShown([&pattern](QFileDialog& dialog) {
        typeIntoNameField(dialog, QString::fromUtf8(pattern.typed));
        EXPECT_TRUE(dialog.isVisible());
        expectListing(dialog, pattern.listed);
        dialog.reject();
    });
    EXPECT_FALSE(pattern.mode == QFileDialog::AcceptOpen ? open() : save(QStringLiteral("Text  (*.txt)|*.txt")));
}

INSTANTIATE_TEST_SUITE_P(
    FileDialog, TypedPatternTest,
    ::testing::Values(
        TypedPattern{"Metafiles", QFileDialog::AcceptOpen, "*.wmf", {"more", "picture.wmf"}},
        TypedPattern{"Everything", QFileDialog::AcceptOpen, "*.*",
                     {"more", "art.doc", "notes.txt", "picture.bmp", "picture.wmf"}},
        TypedPattern{"OneCharacterWildcard", QFileDialog::AcceptOpen, "picture.?mf", {"more", "picture.wmf"}},
        TypedPattern{"SeveralPatterns", QFileDialog::AcceptOpen, "*.bmp;*.wmf", {"more", "picture.bmp", "picture.wmf"}},
        TypedPattern{"InAnotherFolder", QFileDialog::AcceptOpen, "more/*.wmf", {"other.wmf"}},
        TypedPattern{"WhenSaving", QFileDialog::AcceptSave, "*.doc", {"more", "art.doc"}}),
    [](const ::testing::TestParamInfo<TypedPattern>& info) { return info.param.name; });

TEST_F(FileDialogTest, AFileListedByATypedPatternCanBeChosen)
{
    whenShown([](QFileDialog& dialog) {
        typeIntoNameField(dialog, QStringLiteral("*.wmf"));
        expectListing(dialog, {"more", "picture.wmf"});
        QAbstractItemView* view = folderView(dialog);
        ASSERT_TRUE(view->isVisible());
        const QRect file = view->visualRect(view->model()->index(1, 0, view->rootIndex()));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, file.center());
        QTest::keyClick(view, Qt::Key_Return);
    });
    EXPECT_EQ(open().value_or(QString()).toStdString(),
              folder.filePath(QStringLiteral("picture.wmf")).toStdString());
}

}  // namespace
}  // namespace brisolt
