#include "ui/main_window.h"

#include "base/errors.h"
#include "documents/document_runs.h"
#include "engine/bw_render.h"
#include "engine/colour_render.h"
#include "platform/safe_save.h"
#include "ui/clipboard_handover.h"
#include "ui/colour_view/colour_view_runs.h"
#include "ui/picture_drop_target.h"
#include "ui/save_file_types.h"
#include "ui/window_fonts.h"
#include "ui/x11_connection.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace brisolt {
namespace {

// As long as Qt waits for the manager when its application object ends.
constexpr std::chrono::seconds clipboardHandOverLimit{5};

// A held key repeats as pairs of press and release; only the last release is the key's. Qt marks
// a release as repeated only when the press that pairs it is already queued behind it, which on a
// busy machine it may not be yet: the X server then says the key is still down.
bool isTheKeysOwnRelease(const QKeyEvent& release)
{
    if (release.isAutoRepeat())
        return false;
    xcb_connection_t* connection = x11::connection();
    return connection == nullptr || !x11::keyIsDown(connection, xcb_keycode_t(release.nativeScanCode()));
}

}  // namespace

MainWindow::MainWindow(Dialogs& dialogs, QWidget* parent, const AvailableMemory* memory)
    : QWidget(parent), dialogs_(dialogs), memory_(memory ? *memory : systemMemory_)
{
    setObjectName(QStringLiteral("Form1"));
    openDialog.title = tr("Только BMP!");
    fontDialog.font = msSansSerif();
    setWindowTitle(QStringLiteral("BRISOLT"));
    styleWindow();

    ApplicationBeeper beeper;
    visualStyles = new VisualStylesComponent(this, beeper);
    visualStyles->setObjectName(QStringLiteral("XPThemeAPI1"));

    pages = new PageControl(this);
    pages->setObjectName(QStringLiteral("PageControl1"));
    // The pages keep the desktop's colours, their text's included; only the window itself is
    // sky blue.
    QPalette pagePalette = pages->palette();
    const QPalette desktop = QApplication::palette(pages);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (const QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText})
            pagePalette.setColor(group, role, desktop.color(group, role));
    }
    pages->setPalette(pagePalette);
    buildColourTab();
    buildBlackAndWhiteTab();
    setTabOrder();
    colourTab.page->installEventFilter(this);
    bwTab.page->installEventFilter(this);
    acceptDroppedPictures();

    colourTab.picture->setBitmap(QImage(QStringLiteral(":/samples/colour-sample.bmp")));
    bwTab.picture->setBitmap(QImage(QStringLiteral(":/samples/bw-sample.bmp")));

    engine_ = std::make_unique<EngineBindings>(colourTab, bwTab, pump_, clock_, QLocale::system(), memory_);
    connectCommands();

    resize(initialSize);
}

MainWindow::~MainWindow() = default;

void MainWindow::acceptDroppedPictures()
{
    // A picture file dropped on a page opens into that page's holder. The views fill most of
    // their pages: a picture file dropped on them opens too.
    auto open = [this](QWidget* page, const QString& fileName) { openPictureFile(page, fileName); };
    auto* drops = new PictureDropTarget(open, this);
    drops->addPage(colourTab.page, colourTab.view->viewport());
    drops->addPage(bwTab.page, bwTab.view->viewport());
}

void MainWindow::connectCommands()
{
    const auto onClick = [this](QPushButton* button, void (MainWindow::*command)()) {
        connect(button, &QPushButton::clicked, this, command);
    };
    onClick(colourTab.render, &MainWindow::renderInColour);
    onClick(colourTab.openPicture, &MainWindow::openColourPicture);
    onClick(colourTab.saveText, &MainWindow::saveColourText);
    onClick(colourTab.clearText, &MainWindow::clearColourText);
    onClick(colourTab.chooseFont, &MainWindow::chooseFont);
    onClick(colourTab.exit, &MainWindow::exitProgram);
    onClick(bwTab.render, &MainWindow::renderInBlackAndWhite);
    onClick(bwTab.saveText, &MainWindow::saveBlackAndWhiteText);
    onClick(bwTab.openPicture, &MainWindow::openBlackAndWhitePicture);
    onClick(bwTab.exit, &MainWindow::exitProgram);

    const ColourViewMenu& menu = colourTab.viewMenu;
    connectViewMenuItem(menu.cut, &ColourTextEdit::cut);
    connectViewMenuItem(menu.copy, &ColourTextEdit::copy);
    connectViewMenuItem(menu.paste, &ColourTextEdit::paste);
    // Deletes the selection and leaves the clipboard alone.
    connectViewMenuItem(menu.deleteText, &ColourTextEdit::deleteSelection);
    connectViewMenuItem(menu.selectAll, &ColourTextEdit::selectAll);
    connect(menu.clear, &QAction::triggered, this, &MainWindow::clearColourText);
}

void MainWindow::connectViewMenuItem(QAction* item, void (ColourTextEdit::*command)())
{
    ColourTextEdit* view = colourTab.view;
    connect(item, &QAction::triggered, this, [this, view, command] { handlers_.run([=] { (view->*command)(); }); });
}

void MainWindow::applyResizeRules()
{
    // The rules work on the outer size, frame and title bar included.
    const QSize outer = outerSize();
    QGroupBox* colourOptions = colourTab.options;
    colourOptions->move(colourOptions->x(), outer.height() - colourOptions->height() - 81);
    colourViewWidth_ = outer.width() - colourOptions->width() - 18;
    plainViewWidth_ = outer.width() - 226;
    bwTab.options->move(bwTab.options->x(), outer.height() - bwTab.options->height() - 41);
    dockViews();
}

void MainWindow::escapeReleased()
{
    cancelRequest = 1;
}

void MainWindow::openColourPicture()
{
    handlers_.run([this] {
        choosePictureFor(*colourTab.picture);
        showColourPictureSize();
    });
}

void MainWindow::showColourPictureSize()
{
    const PictureHolder& picture = *colourTab.picture;
    engine_->status().showPictureSize(picture.width(), picture.height());
}

void MainWindow::saveColourText()
{
    handlers_.run([this] {
        // RTF first, as the view's own format; OpenDocument is what LibreOffice reads quickly
        // however many colours the text has.
        saveViewText(SourceView::colour, tr("Текст WordPad`а"), QStringLiteral("doc"),
                     colourTab.view->runs(), failedToSaveStream);
    });
}

void MainWindow::saveBlackAndWhiteText()
{
    handlers_.run([this] {
        saveViewText(SourceView::plain, tr("Обычный текст"), QStringLiteral("txt"),
                     DocumentRuns(*bwTab.view->document()), streamWriteError);
    });
}

void MainWindow::saveViewText(SourceView view, const QString& title, const QString& extension,
                          const StyledRuns& runs, const std::string& writeFailure)
{
    const std::vector<const OutputFormat*> formats = windowSaveFormatsOf(view);
    const std::optional<SaveChoice> chosen = chooseFileToSave(title, extension, saveDialogFilterOf(view));
    if (!chosen)
        return;
    // A dialog answers with a type from 1; one that gives none is taken as the first.
    const OutputFormat& format = *formats.at(std::clamp<std::size_t>(chosen->filterIndex, 1, formats.size()) - 1);
    saveFileFrom(
        chosen->fileName, [&](const ByteSink& sink) { format.write(runs, {sink, writeFailure, {}}); }, writeFailure,
        &saveWaiting_);
}

std::optional<SaveChoice> MainWindow::chooseFileToSave(const QString& title, const QString& extension,
                                                   const QString& filter)
{
    saveDialog.title = title;
    saveDialog.defaultExtension = extension;
    saveDialog.filter = filter;
    const std::optional<SaveChoice> chosen = dialogs_.chooseFileToSave(this, saveDialog);
    if (chosen)
        saveDialog.fileName = chosen->fileName;
    return chosen;
}

void MainWindow::clearColourText()
{
    handlers_.run([this] { colourTab.view->clear(); });
}

void MainWindow::chooseFont()
{
    handlers_.run([this] {
        const std::optional<FontChoice> chosen = dialogs_.chooseFont(this, fontDialog);
        if (!chosen)
            return;
        fontDialog = *chosen;
        // The whole font is given, none of its properties left to the view's old font. It is
        // the view's default format: characters typed later take it, those in the view keep
        // their own.
        QFont whole = chosen->font;
        whole.setResolveMask(QFont::AllPropertiesResolved);
        colourTab.view->setFont(whole);
        colourTab.view->setAutomaticTextColour(chosen->colour);
        colourTab.artCharacter->setFont(whole);
        setTextColour(*colourTab.artCharacter, chosen->colour);
    });
}

void MainWindow::openBlackAndWhitePicture()
{
    handlers_.run([this] { choosePictureFor(*bwTab.picture); });
}

void MainWindow::choosePictureFor(PictureHolder& holder)
{
    openDialog.filter = tr("Bitmap   (*.bmp)") + QStringLiteral("|*.bmp");
    const std::optional<QString> chosen = dialogs_.chooseFileToOpen(this, openDialog);
    if (!chosen)
        return;
    openDialog.fileName = *chosen;
    holder.setPicture(loadPictureFile(*chosen));
}

void MainWindow::openPictureFile(QWidget* page, const QString& fileName)
{
    handlers_.run([&] {
        const bool onColourTab = page == colourTab.page;
        (onColourTab ? colourTab.picture : bwTab.picture)->setPicture(loadPictureFile(fileName));
        if (onColourTab)
            showColourPictureSize();
    });
}

void MainWindow::exitProgram()
{
    // The program ends here, at once, even from inside a render: no question, no close event,
    // and the render never resumes. What the user copied outlives it: the clipboard goes to the
    // desktop's clipboard manager first, with the window gone and no handler let run meanwhile.
    handlers_.end();
    hide();
    handClipboardToManager(clipboardHandOverLimit);
    std::fflush(nullptr);
    std::_Exit(0);
}

void MainWindow::renderInColour()
{
    handlers_.runPumping([this] { renderColour(engine_->colour(), cancelRequest); });
}

void MainWindow::renderInBlackAndWhite()
{
    handlers_.runPumping([this] { renderBlackAndWhite(engine_->blackAndWhite(), rampThresholds); });
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placePages();
    applyResizeRules();
}

bool MainWindow::windowItselfHasFocus() const
{
    const QWidget* focus = focusWidget();
    return focus == nullptr || focus == this;
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && !event->isAutoRepeat())
        escapePressedOnWindow_ = windowItselfHasFocus();
    // Enter is the window's default-button key: a focused push button takes it itself, a
    // multi-line view takes it as a line break, and nothing else reaches here with it.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier
        && pages->currentWidget() == colourTab.page && colourTab.render->isEnabled()) {
        colourTab.render->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void MainWindow::keyReleaseEvent(QKeyEvent* event)
{
    // A control's key releases travel up to the window when the control ignores them; only
    // those of the window itself count. The release of an Esc whose press closed a dialog, or
    // went to a control, is not the window's either.
    if (windowItselfHasFocus() && isTheKeysOwnRelease(*event)) {
        const bool escape = event->key() == Qt::Key_Escape;
        if (escape && std::exchange(escapePressedOnWindow_, false))
            escapeReleased();
    }
    QWidget::keyReleaseEvent(event);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (handlers_.closeWaitsForHandlers()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == colourTab.page || watched == bwTab.page) && event->type() == QEvent::Resize)
        dockViews();
    return QWidget::eventFilter(watched, event);
}

}  // namespace brisolt
