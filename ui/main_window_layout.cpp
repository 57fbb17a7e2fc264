// Builds the window's controls at their places, with their captions, fonts and states.
#include "ui/main_window.h"

#include "documents/coloured_runs.h"
#include "ui/colour_text_edit.h"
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

QLineEdit* field(QWidget* parent, const char* name, const QString& text, QRect geometry)
{
    auto* edit = place(new QLineEdit(text, parent), name, geometry);
    edit->setAccessibleName(QString::fromLatin1(name));
    return edit;
}

QComboBox* sizeBox(QWidget* parent, const char* name, const QString& text, QRect geometry)
{
    auto* box = place(new QComboBox(parent), name, geometry);
    box->setEditable(true);
    // Enter confirms the text; it never adds it to the list.
    box->setInsertPolicy(QComboBox::NoInsert);
    for (int size = 1; size <= 9; ++size)
        box->addItem(QString::number(size));
    box->setEditText(text);
    box->setAccessibleName(QString::fromLatin1(name));
    return box;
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

void TForm1::styleWindow()
{
    fillWith(this, skyBlue);
    setFont(msSansSerif());
}

void TForm1::buildColourTab()
{
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    PageControl1->addTab(TabSheet1, QStringLiteral("Color     (Word pad)"));

    Image1 = place(new PictureHolder(TabSheet1), "Image1", {4, 7, 60, 50});

    re1 = place(new ColourTextEdit(TabSheet1), "re1", {0, 0, 503, 520});
    re1->setLineWrapMode(QPlainTextEdit::NoWrap);
    re1->setTabChangesFocus(true);
    re1->setFont(colourViewFont());
    re1->setPageColours(inactiveCaptionText, textOnLight);
    re1->setAccessibleName(QStringLiteral("re1"));

    GroupBox1 = place(new QGroupBox(TabSheet1), "GroupBox1", {0, 257, 301, 161});
    fillWith(GroupBox1, skyBlue);
    // The desktop's grey for disabled captions is drawn for a light grey face and vanishes on
    // sky blue: the disabled "2xY" stays readable in the darker grey of disabled text.
    QPalette groupPalette = GroupBox1->palette();
    groupPalette.setColor(QPalette::Disabled, QPalette::WindowText, disabledText);
    groupPalette.setColor(QPalette::Disabled, QPalette::Text, disabledText);
    GroupBox1->setPalette(groupPalette);

    Button1 = button(GroupBox1, "Button1", QStringLiteral("                 Рендерить :)"), {5, 12, 281, 21});
    Button1->setFont(msSansSerif(true));
    Button1->setDefault(true);
    ComboBox1 = sizeBox(GroupBox1, "ComboBox1", QStringLiteral("1"), {5, 36, 49, 21});
    CheckBox1 = place(new QCheckBox(QStringLiteral("2xY"), GroupBox1), "CheckBox1", {5, 104, 41, 17});
    CheckBox1->setEnabled(false);
    CheckBox2 = place(new QCheckBox(QStringLiteral("2xX"), GroupBox1), "CheckBox2", {5, 88, 41, 17});
    Button2 = button(GroupBox1, "Button2", QStringLiteral("Открыть картинку"), {69, 36, 217, 21});
    Button3 = button(GroupBox1, "Button3", QStringLiteral("Сохранить текст"), {69, 108, 217, 21});
    Button4 = button(GroupBox1, "Button4", QStringLiteral("Очистить текст"), {69, 84, 217, 21});
    Button5 = button(GroupBox1, "Button5", QStringLiteral("Выход"), {69, 132, 217, 21});
    Edit1 = field(GroupBox1, "Edit1", QStringLiteral("@"), {5, 60, 49, 21});
    Edit1->setFont(colourViewFont());
    Button6 = button(GroupBox1, "Button6", QStringLiteral("Шрифты"), {69, 60, 217, 21});

    buildStatusBar();
    buildPopupMenu();
}

void TForm1::buildPopupMenu()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    const auto item = [this](const char* name, const QString& caption, const char* icon) {
        QAction* action = PopupMenu1->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        if (icon)
            action->setIcon(QIcon(QStringLiteral(":/icons/%1.png").arg(QLatin1String(icon))));
        return action;
    };
    N3 = item("N3", QStringLiteral("Вырезать"), "cut");
    N1 = item("N1", QStringLiteral("Копировать"), "copy");
    N2 = item("N2", QStringLiteral("Вставить"), "paste");
    N6 = item("N6", QStringLiteral("Удалить"), "delete");
    N7 = PopupMenu1->addSeparator();
    N7->setObjectName(QStringLiteral("N7"));
    N4 = item("N4", QStringLiteral("Выделить всё"), nullptr);
    N5 = item("N5", QStringLiteral("Очистить"), nullptr);
    // The menu replaces the view's own; nothing in it is ever disabled or hidden.
    re1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(re1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(re1->viewport()->mapToGlobal(at)); });
}

void TForm1::buildStatusBar()
{
    // Panels 50, 50, 120 and 150 wide, the last one running to the bar's end.
    auto* bar = new FixedPanelStatusBar({0, 50, 100, 220, 370}, TabSheet1);
    sb1 = bar;
    sb1->setObjectName(QStringLiteral("sb1"));
    statusPanels = bar->panels();
    for (std::size_t i = 0; i < statusPanels.size(); ++i)
        statusPanels[i]->setObjectName(QStringLiteral("sb1Panel%1").arg(i));
}

void TForm1::buildBlackAndWhiteTab()
{
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    PageControl1->addTab(TabSheet2, QStringLiteral("  BW    (Notepad)"));

    Image2 = place(new PictureHolder(TabSheet2), "Image2", {8, 24, 49, 11});

    Memo1 = place(new PlainTextView(TabSheet2), "Memo1", {0, 0, 588, 539});
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setTabChangesFocus(true);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setFont(courierNew());
    Memo1->setAccessibleName(QStringLiteral("Memo1"));

    GroupBox2 = place(new QGroupBox(TabSheet2), "GroupBox2", {0, 312, 210, 225});
    // In the page's own colour, but opaque: the picture holder lies under the group.
    GroupBox2->setAutoFillBackground(true);

    Button7 = button(GroupBox2, "Button7", QStringLiteral("Рендерить"), {9, 92, 193, 21});
    Button7->setFont(msSansSerif(true));
    Edit2 = field(GroupBox2, "Edit2", QStringLiteral("@"), {8, 16, 33, 21});
    Edit3 = field(GroupBox2, "Edit3", QStringLiteral("O"), {48, 16, 33, 21});
    Edit4 = field(GroupBox2, "Edit4", QStringLiteral("o"), {88, 16, 33, 21});
    Edit5 = field(GroupBox2, "Edit5", QStringLiteral("."), {128, 16, 33, 21});
    Edit6 = field(GroupBox2, "Edit6", QStringLiteral(" "), {168, 16, 33, 21});
    ComboBox2 = sizeBox(GroupBox2, "ComboBox2", QStringLiteral("6"), {9, 52, 41, 21});
    Button8 = button(GroupBox2, "Button8", QStringLiteral("Выход"), {9, 164, 193, 21});
    Button9 = button(GroupBox2, "Button9", QStringLiteral("Сохранить текст"), {9, 116, 193, 21});
    Button10 = button(GroupBox2, "Button10", QStringLiteral("Открыть картинку"), {9, 140, 193, 21}, false);
}

void TForm1::setTabOrder()
{
    QWidget* const chain[] = {re1,      Button1,  ComboBox1, CheckBox1, CheckBox2, Button2, Button3,
                              Button4,  Button5,  Edit1,     Button6,   Memo1,     Button7, Edit2,
                              Edit3,    Edit4,    Edit5,     Edit6,     ComboBox2, Button8, Button9,
                              Button10};
    for (std::size_t i = 1; i < std::size(chain); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void TForm1::dockViews()
{
    const QSize colourPage = TabSheet1->size();
    const int colourHeight = colourPage.height() - statusBarHeight;
    re1->setGeometry(colourPage.width() - colourViewWidth_, 0, std::max(0, colourViewWidth_), std::max(0, colourHeight));
    sb1->setGeometry(0, colourPage.height() - statusBarHeight, colourPage.width(), statusBarHeight);

    const QSize plainPage = TabSheet2->size();
    Memo1->setGeometry(plainPage.width() - plainViewWidth_, 0, std::max(0, plainViewWidth_), plainPage.height());
}

}  // namespace brisolt
