#include "ui/main_window.h"

#include "documents/document_runs.h"
#include "engine/bw_render.h"
#include "engine/colour_render.h"
#include "platform/safe_save.h"
#include "ui/clipboard_handover.h"
#include "ui/colour_view_runs.h"
#include "ui/engine_bindings.h"
#include "ui/picture_drop_target.h"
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

constexpr quint16 escapeKeyCode = 27;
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

TForm1::TForm1(Dialogs& dialogs, QWidget* parent, const AvailableMemory* memory)
    : QWidget(parent), dialogs_(dialogs), memory_(memory ? *memory : systemMemory_)
{
    setObjectName(QStringLiteral("Form1"));
    FontDialog1.font = msSansSerif();
    setWindowTitle(QStringLiteral("BRISOLT"));
    styleWindow();

    ApplicationBeeper beeper;
    XPThemeAPI1 = new TXPThemeAPI(this, beeper);
    XPThemeAPI1->setObjectName(QStringLiteral("XPThemeAPI1"));

    PageControl1 = new PageControl(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The pages keep the desktop's colours, their text's included; only the window itself is
    // sky blue.
    QPalette pages = PageControl1->palette();
    const QPalette desktop = QApplication::palette(PageControl1);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (const QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText})
            pages.setColor(group, role, desktop.color(group, role));
    }
    PageControl1->setPalette(pages);
    buildColourTab();
    buildBlackAndWhiteTab();
    setTabOrder();
    TabSheet1->installEventFilter(this);
    TabSheet2->installEventFilter(this);
    acceptDroppedPictures();

    Image1->setBitmap(QImage(QStringLiteral(":/samples/colour-sample.bmp")));
    Image2->setBitmap(QImage(QStringLiteral(":/samples/bw-sample.bmp")));

    engine_ = std::make_unique<EngineBindings>(*this, pump_, clock_, locale_, memory_);
    connectHandlers();

    resize(initialSize);
    FormCreate(this);
}

TForm1::~TForm1() = default;

void TForm1::acceptDroppedPictures()
{
    // A picture file dropped on a page opens into that page's holder. The views fill most of
    // their pages: a picture file dropped on them opens too.
    auto open = [this](QWidget* page, const QString& fileName) { openPictureFile(page, fileName); };
    auto* drops = new PictureDropTarget(open, this);
    drops->addPage(TabSheet1, re1->viewport());
    drops->addPage(TabSheet2, Memo1->viewport());
}

void TForm1::connectHandlers()
{
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(Button1); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(Button2); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(Button3); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(Button4); });
    connect(Button9, &QPushButton::clicked, this, [this] { Button9Click(Button9); });
    connect(Button6, &QPushButton::clicked, this, [this] { Button6Click(Button6); });
    connect(N1, &QAction::triggered, this, [this] { N1Click(N1); });
    connect(N2, &QAction::triggered, this, [this] { N2Click(N2); });
    connect(N3, &QAction::triggered, this, [this] { N3Click(N3); });
    connect(N4, &QAction::triggered, this, [this] { N4Click(N4); });
    connect(N5, &QAction::triggered, this, [this] { N5Click(N5); });
    connect(N6, &QAction::triggered, this, [this] { N6Click(N6); });
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(Button5); });
    connect(Button7, &QPushButton::clicked, this, [this] { Button7Click(Button7); });
    connect(Button8, &QPushButton::clicked, this, [this] { Button5Click(Button8); });
    connect(Button10, &QPushButton::clicked, this, [this] { Button10Click(Button10); });
}

void TForm1::FormCreate(QObject*)
{
    levels = defaultThresholds;
}

void TForm1::FormResize(QObject*)
{
    // The rules work on the outer size, frame and title bar included.
    const QSize outer = outerSize();
    GroupBox1->move(GroupBox1->x(), outer.height() - GroupBox1->height() - 81);
    colourViewWidth_ = outer.width() - GroupBox1->width() - 18;
    plainViewWidth_ = outer.width() - 226;
    GroupBox2->move(GroupBox2->x(), outer.height() - GroupBox2->height() - 41);
    dockViews();
}

void TForm1::FormKeyUp(QObject*, quint16& Key, Qt::KeyboardModifiers)
{
    if (Key == escapeKeyCode)
        StopFlag = 1;
}

void TForm1::Button2Click(QObject*)
{
    handlers_.run([this] {
        choosePictureFor(*Image1);
        showColourPictureSize();
    });
}

void TForm1::showColourPictureSize()
{
    engine_->status().setPanelText(StatusPanel::pictureSize,
                                   std::to_string(Image1->width()) + "x" + std::to_string(Image1->height()));
}

void TForm1::Button3Click(QObject*)
{
    handlers_.run([this] {
        // RTF first, as the view's own format; OpenDocument is what LibreOffice reads quickly
        // however many colours the text has.
        const ColourViewRuns runs(*re1->document(), re1->characterColours(), re1->automaticTextColour());
        saveViewText(SaveFormat::View::colour, QStringLiteral("Текст WordPad`а"), QStringLiteral("doc"), runs,
                     "Failed to Save Stream");
    });
}

void TForm1::Button9Click(QObject*)
{
    handlers_.run([this] {
        saveViewText(SaveFormat::View::plain, QStringLiteral("Обычный текст"), QStringLiteral("txt"),
                     DocumentRuns(*Memo1->document(), QColor()), "Stream write error");
    });
}

void TForm1::saveViewText(SaveFormat::View view, const QString& title, const QString& extension,
                          const StyledRuns& runs, const std::string& writeFailure)
{
    const std::vector<const SaveFormat*> formats = saveFormatsOf(view);
    const std::optional<SaveChoice> chosen = chooseFileToSave(title, extension, saveDialogFilterOf(view));
    if (!chosen)
        return;
    // A dialog answers with a type from 1; one that gives none is taken as the first.
    const SaveFormat& format = *formats.at(std::clamp<std::size_t>(chosen->filterIndex, 1, formats.size()) - 1);
    saveFileFrom(
        chosen->fileName, [&](const ByteSink& sink) { format.write(runs, sink, writeFailure); }, writeFailure,
        &saveWaiting_);
}

std::optional<SaveChoice> TForm1::chooseFileToSave(const QString& title, const QString& extension,
                                                   const QString& filter)
{
    SaveDialog1.title = title;
    SaveDialog1.defaultExtension = extension;
    SaveDialog1.filter = filter;
    const std::optional<SaveChoice> chosen = dialogs_.chooseFileToSave(this, SaveDialog1);
    if (chosen)
        SaveDialog1.fileName = chosen->fileName;
    return chosen;
}

void TForm1::Button4Click(QObject*)
{
    handlers_.run([this] { re1->clear(); });
}

void TForm1::Button6Click(QObject*)
{
    handlers_.run([this] {
        const std::optional<FontChoice> chosen = dialogs_.chooseFont(this, FontDialog1);
        if (!chosen)
            return;
        FontDialog1 = *chosen;
        // The whole font is given, none of its properties left to the view's old font. It is
        // the view's default format: characters typed later take it, those in the view keep
        // their own.
        QFont whole = chosen->font;
        whole.setResolveMask(QFont::AllPropertiesResolved);
        re1->setFont(whole);
        re1->setAutomaticTextColour(chosen->colour);
        Edit1->setFont(whole);
        setTextColour(*Edit1, chosen->colour);
    });
}

void TForm1::N3Click(QObject*)
{
    handlers_.run([this] { re1->cut(); });
}

void TForm1::N1Click(QObject*)
{
    handlers_.run([this] { re1->copy(); });
}

void TForm1::N2Click(QObject*)
{
    handlers_.run([this] { re1->paste(); });
}

void TForm1::N6Click(QObject*)
{
    // Deletes the selection and leaves the clipboard alone.
    handlers_.run([this] { re1->deleteSelection(); });
}

void TForm1::N4Click(QObject*)
{
    handlers_.run([this] { re1->selectAll(); });
}

void TForm1::N5Click(QObject*)
{
    handlers_.run([this] { re1->clear(); });
}

void TForm1::Button10Click(QObject*)
{
    handlers_.run([this] { choosePictureFor(*Image2); });
}

void TForm1::choosePictureFor(PictureHolder& holder)
{
    OpenDialog1.filter = QStringLiteral("Bitmap   (*.bmp)|*.bmp");
    const std::optional<QString> chosen = dialogs_.chooseFileToOpen(this, OpenDialog1);
    if (!chosen)
        return;
    OpenDialog1.fileName = *chosen;
    holder.setPicture(loadPictureFile(*chosen));
}

void TForm1::openPictureFile(QWidget* page, const QString& fileName)
{
    handlers_.run([&] {
        const bool colourTab = page == TabSheet1;
        (colourTab ? Image1 : Image2)->setPicture(loadPictureFile(fileName));
        if (colourTab)
            showColourPictureSize();
    });
}

void TForm1::Button5Click(QObject*)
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

void TForm1::Button1Click(QObject*)
{
    handlers_.runPumping([this] { RenderColor(); });
}

void TForm1::Button7Click(QObject*)
{
    handlers_.runPumping([this] { renderBW(); });
}

std::int32_t TForm1::Lightness(TColor colour) const
{
    return brisolt::Lightness(colour);
}

void TForm1::put(std::int32_t lightness)
{
    brisolt::put(lightness, levels, engine_->rampFields(), engine_->plainView());
}

void TForm1::renderBW()
{
    brisolt::renderBW(engine_->blackAndWhite(), levels);
}

void TForm1::RenderColor()
{
    brisolt::RenderColor(engine_->colour(), StopFlag);
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placePages();
    FormResize(this);
}

bool TForm1::windowItselfHasFocus() const
{
    const QWidget* focus = focusWidget();
    return focus == nullptr || focus == this;
}

void TForm1::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && !event->isAutoRepeat())
        escapePressedOnWindow_ = windowItselfHasFocus();
    // Enter is the window's default-button key: a focused push button takes it itself, a
    // multi-line view takes it as a line break, and nothing else reaches here with it.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier
        && PageControl1->currentWidget() == TabSheet1 && Button1->isEnabled()) {
        Button1->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TForm1::keyReleaseEvent(QKeyEvent* event)
{
    // A control's key releases travel up to the window when the control ignores them; only
    // those of the window itself count. The release of an Esc whose press closed a dialog, or
    // went to a control, is not the window's either.
    if (windowItselfHasFocus() && isTheKeysOwnRelease(*event)) {
        const bool escape = event->key() == Qt::Key_Escape;
        if (!escape || std::exchange(escapePressedOnWindow_, false)) {
            quint16 key = escape ? escapeKeyCode : 0;
            FormKeyUp(this, key, event->modifiers());
        }
    }
    QWidget::keyReleaseEvent(event);
}

void TForm1::closeEvent(QCloseEvent* event)
{
    if (handlers_.closeWaitsForHandlers()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == TabSheet1 || watched == TabSheet2) && event->type() == QEvent::Resize)
        dockViews();
    return QWidget::eventFilter(watched, event);
}

}  // namespace brisolt
