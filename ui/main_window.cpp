#include "ui/main_window.h"

#include "engine/bw_render.h"
#include "engine/colour_render.h"
#include "formats/rtf_writer.h"
#include "formats/text_file_writer.h"
#include "ui/clipboard_handover.h"
#include "ui/dropped_file.h"
#include "ui/error_report.h"
#include "ui/stop_flag.h"
#include "ui/window_frame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDropEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace brisolt {
namespace {

constexpr quint16 escapeKeyCode = 27;
// As long as Qt waits for the manager when its application object ends.
constexpr std::chrono::seconds clipboardHandOverLimit{5};

const QColor skyBlue(166, 202, 240);

// The events of a drag that carry its data: all but leaving.
bool isDragOrDrop(QEvent::Type type)
{
    return type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop;
}

}  // namespace

TForm1::TForm1(Dialogs& dialogs, QWidget* parent) : QWidget(parent), dialogs_(dialogs)
{
    setObjectName(QStringLiteral("Form1"));
    FontDialog1.font = QFont(QStringLiteral("MS Sans Serif"), 8);
    FontDialog1.font.setStyleHint(QFont::SansSerif);
    setWindowTitle(QStringLiteral("BRISOLT"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, skyBlue);
    setPalette(palette);
    setAutoFillBackground(true);
    QFont font(QStringLiteral("MS Sans Serif"), 8);
    font.setStyleHint(QFont::SansSerif);
    setFont(font);

    ApplicationBeeper beeper;
    XPThemeAPI1 = new TXPThemeAPI(this, beeper);
    XPThemeAPI1->setObjectName(QStringLiteral("XPThemeAPI1"));

    PageControl1 = new PageControl(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The pages keep the desktop's colours; only the window itself is sky blue.
    QPalette pagePalette = PageControl1->palette();
    pagePalette.setColor(QPalette::Window, QApplication::palette().color(QPalette::Window));
    PageControl1->setPalette(pagePalette);
    buildColourTab();
    buildBlackAndWhiteTab();
    setTabOrder();
    TabSheet1->installEventFilter(this);
    TabSheet2->installEventFilter(this);
    // A picture file dropped on a page opens into that page's holder.
    TabSheet1->setAcceptDrops(true);
    TabSheet2->setAcceptDrops(true);
    // The views fill most of their pages: a picture file dropped on them opens too, while
    // dragged text still lands in the view.
    re1->viewport()->installEventFilter(this);
    Memo1->viewport()->installEventFilter(this);

    Image1->setBitmap(QImage(QStringLiteral(":/samples/colour-sample.bmp")));
    Image2->setBitmap(QImage(QStringLiteral(":/samples/bw-sample.bmp")));

    adaptControls();
    connectHandlers();

    resize(initialSize);
    FormCreate(this);
}

TForm1::~TForm1() = default;

void TForm1::adaptControls()
{
    plainView_ = std::make_unique<PlainViewAdapter>(Memo1);
    pump_.addInput(plainView_.get());
    bwPicture_ = std::make_unique<HolderPixels>(*Image2);
    QLineEdit* ramp[] = {Edit2, Edit3, Edit4, Edit5, Edit6};
    for (std::size_t band = 0; band < std::size(ramp); ++band)
        rampFieldAdapters_[band] = std::make_unique<LineEditField>(ramp[band]);
    bwFontSize_ = std::make_unique<ComboBoxField>(ComboBox2);

    colourView_ = std::make_unique<RichViewAdapter>(re1);
    pump_.addInput(colourView_.get());
    colourPicture_ = std::make_unique<HolderPixels>(*Image1);
    renderButton_ = std::make_unique<ButtonSwitch>(Button1);
    artCharacter_ = std::make_unique<LineEditField>(Edit1);
    colourFontSize_ = std::make_unique<ComboBoxField>(ComboBox1);
    doubleWidth_ = std::make_unique<CheckBoxField>(CheckBox2);
    status_ = std::make_unique<StatusPanels>(statusPanels);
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

void TForm1::showCentred()
{
    // The stored size and the centring are of the outer window. A window manager that says
    // beforehand what frame it will draw lets the window be first seen at its size and place,
    // with the resize rules already run on that size.
    askedFrame_ = frameExtentsBeforeShowing(*this);
    placeCentred(askedFrame_.value_or(QMargins()));
    show();
    if (!askedFrame_)
        placeForFrameDrawn();
}

void TForm1::placeForFrameDrawn()
{
    const QMargins frame = windowHandle()->frameMargins();
    if (frame.isNull())
        return;
    placedForFrameDrawn_ = true;
    placeCentred(frame);
}

void TForm1::placeCentred(const QMargins& frame)
{
    const QRect desktop = screen()->geometry();
    const QPoint outerTopLeft(desktop.left() + std::max(0, (desktop.width() - initialSize.width()) / 2),
                              desktop.top() + std::max(0, (desktop.height() - initialSize.height()) / 2));
    setGeometry(QRect(outerTopLeft + QPoint(frame.left(), frame.top()), initialSize.shrunkBy(frame)));
}

void TForm1::placePages()
{
    // The rules put the views against the groups and the colour tab's group on the status bar
    // for pages 16 pixels narrower and 62 lower than the outer window. The control holding them
    // sits at the top of the client area, across its middle, and never outside it.
    const QSize control = PageControl1->sizeForPages(outerSize() - QSize(16, 62)).boundedTo(size());
    PageControl1->setGeometry((width() - control.width()) / 2, 0, control.width(), control.height());
}

QSize TForm1::outerSize()
{
    // Until the window manager has framed the window, Qt knows no frame: the one asked for
    // stands in. Without a window manager there is none, and the window is its client area.
    const QMargins known = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    frameKnownToQt_ = frameKnownToQt_ || !known.isNull();
    return size().grownBy(frameKnownToQt_ ? known : askedFrame_.value_or(QMargins()));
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
    handle([this] {
        openPicture(*Image1);
        showColourPictureSize();
    });
}

void TForm1::showColourPictureSize()
{
    status_->setPanelText(0, std::to_string(Image1->width()) + "x" + std::to_string(Image1->height()));
}

void TForm1::Button3Click(QObject*)
{
    handle([this] {
        saveText(QStringLiteral("Текст WordPad`а"), QStringLiteral("doc"), QStringLiteral("Document Word (*.doc)|*.doc"),
                 [this] { return documentToRtf(*re1->document(), re1->automaticTextColour()); }, "Failed to Save Stream");
    });
}

void TForm1::Button9Click(QObject*)
{
    handle([this] {
        saveText(QStringLiteral("Обычный текст"), QStringLiteral("txt"), QStringLiteral("Text  (*.txt)|*.txt"),
                 [this] { return plainTextFileBytes(documentText(*Memo1->document())); }, "Stream write error");
    });
}

void TForm1::saveText(const QString& title, const QString& extension, const QString& filter,
                      const std::function<QByteArray()>& makeBytes, const std::string& writeFailure)
{
    SaveDialog1.title = title;
    SaveDialog1.defaultExtension = extension;
    SaveDialog1.filter = filter;
    const std::optional<QString> chosen = dialogs_.chooseFileToSave(this, SaveDialog1);
    if (!chosen)
        return;
    SaveDialog1.fileName = *chosen;
    saveFile(*chosen, makeBytes(), writeFailure);
}

void TForm1::Button4Click(QObject*)
{
    handle([this] { re1->clear(); });
}

void TForm1::Button6Click(QObject*)
{
    handle([this] {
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
    handle([this] { re1->cut(); });
}

void TForm1::N1Click(QObject*)
{
    handle([this] { re1->copy(); });
}

void TForm1::N2Click(QObject*)
{
    handle([this] { re1->paste(); });
}

void TForm1::N6Click(QObject*)
{
    // Deletes the selection and leaves the clipboard alone.
    handle([this] { re1->textCursor().removeSelectedText(); });
}

void TForm1::N4Click(QObject*)
{
    handle([this] { re1->selectAll(); });
}

void TForm1::N5Click(QObject*)
{
    handle([this] { re1->clear(); });
}

void TForm1::Button10Click(QObject*)
{
    handle([this] { openPicture(*Image2); });
}

void TForm1::openPicture(PictureHolder& holder)
{
    OpenDialog1.filter = QStringLiteral("Bitmap   (*.bmp)|*.bmp");
    const std::optional<QString> chosen = dialogs_.chooseFileToOpen(this, OpenDialog1);
    if (!chosen)
        return;
    OpenDialog1.fileName = *chosen;
    openPictureInto(holder, *chosen);
}

void TForm1::openPictureInto(PictureHolder& holder, const QString& fileName)
{
    holder.setPicture(loadPictureFile(fileName));
}

void TForm1::openPictureFile(QWidget* page, const QString& fileName)
{
    handle([&] {
        if (page == TabSheet1) {
            openPictureInto(*Image1, fileName);
            showColourPictureSize();
        } else {
            openPictureInto(*Image2, fileName);
        }
    });
}

void TForm1::Button5Click(QObject*)
{
    // The program ends here, at once, even from inside a render: no question, no close event,
    // and the render never resumes. What the user copied outlives it: the clipboard goes to the
    // desktop's clipboard manager first, with the window gone and no handler let run meanwhile.
    ending_ = true;
    hide();
    handClipboardToManager(clipboardHandOverLimit);
    std::fflush(nullptr);
    std::_Exit(0);
}

void TForm1::Button1Click(QObject*)
{
    handlePumping([this] { RenderColor(); });
}

void TForm1::Button7Click(QObject*)
{
    handlePumping([this] { renderBW(); });
}

std::int32_t TForm1::Lightness(TColor colour) const
{
    return brisolt::Lightness(colour);
}

void TForm1::put(std::int32_t lightness)
{
    brisolt::put(lightness, levels, rampFields(), *plainView_);
}

void TForm1::renderBW()
{
    const BlackAndWhiteControls controls{*bwPicture_, *plainView_, rampFields(), *bwFontSize_, pump_};
    brisolt::renderBW(controls, levels);
}

void TForm1::RenderColor()
{
    const ColourControls controls{*colourPicture_, *colourView_, *renderButton_, *artCharacter_, *colourFontSize_,
                                  *doubleWidth_,   *status_,     pump_,          clock_,         locale_};
    brisolt::RenderColor(controls, StopFlag);
}

RampFields TForm1::rampFields() const
{
    RampFields fields{};
    for (std::size_t band = 0; band < fields.size(); ++band)
        fields[band] = rampFieldAdapters_[band].get();
    return fields;
}

void TForm1::handle(const std::function<void()>& body)
{
    if (ending_)
        return;
    std::exception_ptr error;
    try {
        body();
    } catch (...) {
        error = std::current_exception();
    }
    // What the handler typed last is inserted before anything else runs, as the event loop
    // would deliver it.
    pump_.flush();
    if (error) {
        if (const auto text = reportTextOf(error))
            dialogs_.showError(this, *text);
    }
}

void TForm1::handlePumping(const std::function<void()>& body)
{
    ++runningHandlers_;
    handle(body);
    --runningHandlers_;
    if (runningHandlers_ == 0 && closeRequested_)
        QTimer::singleShot(0, this, &QWidget::close);
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placePages();
    FormResize(this);
}

void TForm1::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    // A window manager that could not say its frame beforehand draws it around the window
    // once shown: the window then takes its outer size and place, once.
    if (!askedFrame_ && !placedForFrameDrawn_ && isVisible())
        placeForFrameDrawn();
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
    // A held key repeats as pairs of press and release; only the last release is the key's.
    // A control's key releases travel up to the window when the control ignores them; only
    // those of the window itself count. The release of an Esc whose press closed a dialog, or
    // went to a control, is not the window's either.
    if (!event->isAutoRepeat() && windowItselfHasFocus()) {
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
    if (runningHandlers_ > 0) {
        closeRequested_ = true;
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == TabSheet1 || watched == TabSheet2) {
        if (event->type() == QEvent::Resize)
            dockViews();
        else if (handleDrag(static_cast<QWidget*>(watched), event))
            return true;
    } else if (watched == re1->viewport() || watched == Memo1->viewport()) {
        QWidget* page = watched == re1->viewport() ? TabSheet1 : TabSheet2;
        if (isDragOrDrop(event->type()) && droppedFile(*static_cast<QDropEvent*>(event)->mimeData()))
            return handleDrag(page, event);
    }
    return QWidget::eventFilter(watched, event);
}

bool TForm1::handleDrag(QWidget* page, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (!isDragOrDrop(type))
        return false;
    // Drag-enter and drag-move events are drop events too.
    auto* drop = static_cast<QDropEvent*>(event);
    const std::optional<QString> file = droppedFile(*drop->mimeData());
    // Copy, never move: a source that moved the file would delete it.
    if (!file || !(drop->possibleActions() & Qt::CopyAction)) {
        drop->ignore();
        return true;
    }
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    if (type == QEvent::Drop) {
        // Opened once the drop has ended, so the source is not kept waiting by a long load or an
        // error report.
        QTimer::singleShot(0, this, [this, page, fileName = *file] { openPictureFile(page, fileName); });
    }
    return true;
}

}  // namespace brisolt
