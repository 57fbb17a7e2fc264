// Builds the window's controls at their places, with their captions, fonts and states.
#include "ui/main_window.h"

#include "ui/colour_view/colour_text_edit.h"
#include "ui/fixed_panel_status_bar.h"
#include "ui/plain_text_view.h"
#include "ui/window_fonts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>

namespace brisolt {
namespace {

const QColor skyBlue(166, 202, 240);
const QColor disabledText(109, 109, 109);
// The text colour of inactive title bars, which the colour view takes as its background.
const QColor inactiveCaptionText(216, 228, 248);
// Text on the window's own light backgrounds, whatever colours the desktop's look gives text:
// a dark look's light text on sky blue could hardly be read.
const QColor textOnLight(0, 0, 0);
constexpr int statusBarHeight = 19;

// An old Windows face: fontconfig picks its metric twin, Liberation Mono.
QFont courierNew()
{
    QFont font(QStringLiteral("Courier New"), 6);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

template <typename Widget>
Widget* place(Widget* widget, const char* name, QRect geometry)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(geometry);
    return widget;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, QRect geometry, bool handCursor = true)
{
    auto* b = place(new QPushButton(caption, parent), name, geometry);
    // Enter on a focused push button clicks it, as on the desktop's dialogs.
    b->setAutoDefault(true);
    if (handCursor)
        b->setCursor(Qt::PointingHandCursor);
    return b;
}

QLineEdit* field(QWidget* parent, const char* name, const QString& text, QRect geometry, const QString& accessibleName)
{
    auto* edit = place(new QLineEdit(text, parent), name, geometry);
    edit->setAccessibleName(accessibleName);
    return edit;
}

QComboBox* sizeBox(QWidget* parent, const char* name, const QString& text, QRect geometry, const QString& accessibleName)
{
    auto* box = place(new QComboBox(parent), name, geometry);
    box->setEditable(true);
    // Enter confirms the text; it never adds it to the list.
    box->setInsertPolicy(QComboBox::NoInsert);
    for (int size = 1; size <= 9; ++size)
        box->addItem(QString::number(size));
    box->setEditText(text);
    // On Linux Qt announces an editable box by its text; the field inside, which takes the
    // focus, carries the name.
    box->setAccessibleName(accessibleName);
    box->lineEdit()->setAccessibleName(box->accessibleName());
    return box;
}

QWidget* addPage(QTabWidget* pages, const char* name, const QString& caption)
{
    auto* page = new QWidget;
    page->setObjectName(QString::fromLatin1(name));
    pages->addTab(page, caption);
    return page;
}

// A view of the art: its lines never wrap, and Tab moves on to the next control.
template <typename View>
View* artView(QWidget* page, const char* name, QRect geometry, const QFont& font, const QString& accessibleName)
{
    auto* view = place(new View(page), name, geometry);
    view->setLineWrapMode(QPlainTextEdit::NoWrap);
    view->setTabChangesFocus(true);
    view->setFont(font);
    view->setAccessibleName(accessibleName);
    return view;
}

// A light background of the window's own, and the text drawn on it, enabled or not focused.
void fillWith(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::WindowText, textOnLight);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

}  // namespace

void MainWindow::styleWindow()
{
    fillWith(this, skyBlue);
    setFont(msSansSerif());
}

void MainWindow::buildColourTab()
{
    ColourTab& tab = colourTab;
    tab.page = addPage(pages, "TabSheet1", tr("Color     (Word pad)"));
    tab.picture = place(new PictureHolder(tab.page), "Image1", {4, 7, 60, 50});
    tab.view = artView<ColourTextEdit>(tab.page, "re1", {0, 0, 503, 520}, colourViewFont(),
                                       tr("Цветной текст"));
    tab.view->setPageColours(inactiveCaptionText, textOnLight);

    tab.options = place(new QGroupBox(tab.page), "GroupBox1", {0, 257, 301, 161});
    fillWith(tab.options, skyBlue);
    // The desktop's grey for disabled captions is drawn for a light grey face and vanishes on
    // sky blue: the disabled "2xY" stays readable in the darker grey of disabled text.
    QPalette groupPalette = tab.options->palette();
    groupPalette.setColor(QPalette::Disabled, QPalette::WindowText, disabledText);
    groupPalette.setColor(QPalette::Disabled, QPalette::Text, disabledText);
    tab.options->setPalette(groupPalette);

    QGroupBox* group = tab.options;
    tab.render = button(group, "Button1", tr("                 Рендерить :)"), {5, 12, 281, 21});
    tab.render->setFont(msSansSerif(true));
    tab.render->setDefault(true);
    tab.fontSize = sizeBox(group, "ComboBox1", QStringLiteral("1"), {5, 36, 49, 21}, tr("Размер шрифта"));
    tab.doubleHeight = place(new QCheckBox(tr("2xY"), group), "CheckBox1", {5, 104, 41, 17});
    tab.doubleHeight->setEnabled(false);
    tab.doubleWidth = place(new QCheckBox(tr("2xX"), group), "CheckBox2", {5, 88, 41, 17});
    tab.openPicture = button(group, "Button2", tr("Открыть картинку"), {69, 36, 217, 21});
    tab.saveText = button(group, "Button3", tr("Сохранить текст"), {69, 108, 217, 21});
    tab.clearText = button(group, "Button4", tr("Очистить текст"), {69, 84, 217, 21});
    tab.exit = button(group, "Button5", tr("Выход"), {69, 132, 217, 21});
    tab.artCharacter = field(group, "Edit1", QStringLiteral("@"), {5, 60, 49, 21}, tr("Символ"));
    tab.artCharacter->setFont(colourViewFont());
    tab.chooseFont = button(group, "Button6", tr("Шрифты"), {69, 60, 217, 21});

    buildStatusBar();
    buildViewMenu();
}

void MainWindow::buildViewMenu()
{
    ColourViewMenu& menu = colourTab.viewMenu;
    menu.menu = new QMenu(this);
    menu.menu->setObjectName(QStringLiteral("PopupMenu1"));
    const auto item = [&menu](const char* name, const QString& caption, const char* icon) {
        QAction* action = menu.menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        if (icon)
            action->setIcon(QIcon(QStringLiteral(":/icons/%1.png").arg(QLatin1String(icon))));
        return action;
    };
    menu.cut = item("N3", tr("Вырезать"), "cut");
    menu.copy = item("N1", tr("Копировать"), "copy");
    menu.paste = item("N2", tr("Вставить"), "paste");
    menu.deleteText = item("N6", tr("Удалить"), "delete");
    menu.separator = menu.menu->addSeparator();
    menu.separator->setObjectName(QStringLiteral("N7"));
    menu.selectAll = item("N4", tr("Выделить всё"), nullptr);
    menu.clear = item("N5", tr("Очистить"), nullptr);
    // The menu replaces the view's own; nothing in it is ever disabled or hidden.
    ColourTextEdit* view = colourTab.view;
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this,
            [view, &menu](const QPoint& at) { menu.menu->popup(view->viewport()->mapToGlobal(at)); });
}

void MainWindow::buildStatusBar()
{
    // Panels 50, 50, 120 and 150 wide, the last one running to the bar's end.
    auto* bar = new FixedPanelStatusBar({0, 50, 100, 220, 370}, colourTab.page);
    bar->setObjectName(QStringLiteral("sb1"));
    colourTab.statusBar = bar;
    colourTab.statusPanels = bar->panels();
    for (std::size_t i = 0; i < colourTab.statusPanels.size(); ++i)
        colourTab.statusPanels[i]->setObjectName(QStringLiteral("sb1Panel%1").arg(i));
}

void MainWindow::buildBlackAndWhiteTab()
{
    BlackAndWhiteTab& tab = bwTab;
    tab.page = addPage(pages, "TabSheet2", tr("  BW    (Notepad)"));
    tab.picture = place(new PictureHolder(tab.page), "Image2", {8, 24, 49, 11});
    tab.view = artView<PlainTextView>(tab.page, "Memo1", {0, 0, 588, 539}, courierNew(),
                                      tr("Чёрно-белый текст"));
    tab.view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tab.view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    tab.options = place(new QGroupBox(tab.page), "GroupBox2", {0, 312, 210, 225});
    // In the page's own colour, but opaque: the picture holder lies under the group.
    tab.options->setAutoFillBackground(true);

    QGroupBox* group = tab.options;
    tab.render = button(group, "Button7", tr("Рендерить"), {9, 92, 193, 21});
    tab.render->setFont(msSansSerif(true));
    // Darkest band first, each 40 pixels right of the last.
    const char* const names[] = {"Edit2", "Edit3", "Edit4", "Edit5", "Edit6"};
    const QString ramp[] = {QStringLiteral("@"), QStringLiteral("O"), QStringLiteral("o"), QStringLiteral("."),
                            QStringLiteral(" ")};
    for (int band = 0; band < 5; ++band)
        tab.rampFields[band] = field(group, names[band], ramp[band], {8 + 40 * band, 16, 33, 21},
                                     tr("Символ тона %1 из 5").arg(band + 1));
    tab.fontSize = sizeBox(group, "ComboBox2", QStringLiteral("6"), {9, 52, 41, 21}, tr("Размер шрифта"));
    tab.exit = button(group, "Button8", tr("Выход"), {9, 164, 193, 21});
    tab.saveText = button(group, "Button9", tr("Сохранить текст"), {9, 116, 193, 21});
    tab.openPicture = button(group, "Button10", tr("Открыть картинку"), {9, 140, 193, 21}, false);
}

void MainWindow::setTabOrder()
{
    const ColourTab& c = colourTab;
    const BlackAndWhiteTab& bw = bwTab;
    QWidget* const chain[] = {c.view,          c.render,        c.fontSize,      c.doubleHeight,  c.doubleWidth,
                              c.openPicture,   c.saveText,      c.clearText,     c.exit,          c.artCharacter,
                              c.chooseFont,    bw.view,         bw.render,       bw.rampFields[0], bw.rampFields[1],
                              bw.rampFields[2], bw.rampFields[3], bw.rampFields[4], bw.fontSize,  bw.exit,
                              bw.saveText,     bw.openPicture};
    for (std::size_t i = 1; i < std::size(chain); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void MainWindow::dockViews()
{
    const QSize colourPage = colourTab.page->size();
    const int colourHeight = colourPage.height() - statusBarHeight;
    colourTab.view->setGeometry(colourPage.width() - colourViewWidth_, 0, std::max(0, colourViewWidth_),
                                std::max(0, colourHeight));
    colourTab.statusBar->setGeometry(0, colourPage.height() - statusBarHeight, colourPage.width(), statusBarHeight);

    const QSize plainPage = bwTab.page->size();
    bwTab.view->setGeometry(plainPage.width() - plainViewWidth_, 0, std::max(0, plainViewWidth_), plainPage.height());
}

}  // namespace brisolt
