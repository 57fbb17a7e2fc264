/*
 * Measures how well the window's text stands out, from pixels on the screen rather than from the
 * palette. For each tab in turn, the screen is grabbed once, the places where controls draw text
 * are listed in window coordinates, and each is shifted to the grab's coordinates and rated. A tab
 * must be current before it is measured, since controls out of sight are left out.
 */
#include "tests/desktop/text_contrast.h"

#include "tests/desktop/desktop_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>

#include <cmath>
#include <cstdio>

namespace brisolt::testing {
namespace {

// The relative luminance of a colour, as the usual contrast guidelines define it.
double luminance(QRgb colour)
{
    // Undoes the sRGB curve, so that the weights below apply to linear light: channel 128 becomes
    // about 0.216, not 0.5.
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) + 0.0722 * linear(qBlue(colour));
}

// The order of the two colours does not matter: equal colours give 1, black and white give 1.05 /
// 0.05 = 21.
double contrast(QRgb a, QRgb b)
{
    const double lighter = std::max(luminance(a), luminance(b));
    const double darker = std::min(luminance(a), luminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

// The contrast of the text in a region of the screen: the region's commonest colour is its
// background, and the pixel that stands out most from it is the core of a glyph's stroke.
double textContrast(const QImage& screen, const QRect& region)
{
    QHash<QRgb, int> counts;
    // A region wholly off the screen becomes empty, so nothing is counted and the result is 1.
    const QRect inside = region.intersected(screen.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[screen.pixel(x, y) | 0xFF000000];
    QRgb background = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    // The background compared with itself gives 1, so a region of a single colour reports 1.
    double best = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        best = std::max(best, contrast(it.key(), background));
    return best;
}

// Where each enabled control in sight draws its text, in the window's coordinates: inside the
// frames and faces' edges, beside a check box's box, in each tab, on a view's first line.
std::vector<std::pair<QString, QRect>> textRegions(MainWindow& form)
{
    std::vector<std::pair<QString, QRect>> regions;
    // Controls on the page not shown are not visible, so they drop out here; the tab labels are
    // listed for both pages.
    const auto add = [&](const QWidget& widget, QRect local, const QString& name) {
        if (widget.isVisible() && widget.isEnabled())
            regions.emplace_back(name, QRect(widget.mapTo(&form, local.topLeft()), local.size()));
    };
    for (QPushButton* button : form.findChildren<QPushButton*>()) {
        if (!button->text().trimmed().isEmpty())
            add(*button, button->rect().adjusted(4, 4, -4, -4), button->objectName());
    }
    for (QCheckBox* box : form.findChildren<QCheckBox*>()) {
        // Skips the indicator and its gap, whose border or tick could otherwise be taken for the
        // text's strongest pixel.
        const int label = box->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box) +
                          box->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box);
        add(*box, box->rect().adjusted(label, 0, 0, 0), box->objectName());
    }
    for (QLineEdit* field : form.findChildren<QLineEdit*>()) {
        if (!field->text().trimmed().isEmpty()) {
            // A field without a name is reported under its parent's.
            const QString name = field->objectName().isEmpty() ? field->parentWidget()->objectName() : field->objectName();
            add(*field, field->rect().adjusted(3, 3, -3, -3), name);
        }
    }
    for (QLabel* label : form.findChildren<QLabel*>()) {
        if (!label->text().trimmed().isEmpty())
            add(*label, label->rect().adjusted(2, 2, -2, -2), label->objectName());
    }
    QTabBar* tabs = form.pages->tabBar();
    for (int i = 0; i < tabs->count(); ++i)
        add(*tabs, tabs->tabRect(i).adjusted(4, 4, -4, -4), QStringLiteral("tab %1").arg(i));
    for (QPlainTextEdit* view : {static_cast<QPlainTextEdit*>(form.colourTab.view), form.bwTab.view}) {
        const int line = view->fontMetrics().height();
        add(*view->viewport(), QRect(0, 0, std::min(200, view->viewport()->width()), line + 6), view->objectName());
    }
    return regions;
}

void printContrasts(MainWindow& form)
{
    // Lets the page just switched to be painted; an earlier grab could still show the former one.
    QApplication::processEvents();
    QTest::qWait(200);
    // The grab starts at the screen's own corner, not the desktop's: with the screen at x 1920 and
    // the window at 2020, a control 10 pixels into the window is read at x 110.
    const QPoint origin = form.mapToGlobal(QPoint(0, 0)) - form.screen()->geometry().topLeft();
    const QImage screen = form.screen()->grabWindow(0).toImage();
    for (const auto& [name, region] : textRegions(form))
        std::printf("%s %.2f\n", qPrintable(name), textContrast(screen, region.translated(origin)));
}

}  // namespace

int printTextContrast(int argc, char* argv[])
{
    ChildWindow window(argc, argv);
    if (!window.shown)
        return 3;
    MainWindow& form = window.form;
    std::printf("look %s %s\n", qPrintable(QApplication::palette().color(QPalette::Window).name()),
                qPrintable(QApplication::font().toString()));
    // Text in both views, in their default colours.
    form.colourTab.view->setPlainText(QStringLiteral("Проба текста @@@@"));
    form.bwTab.view->setPlainText(QStringLiteral("Проба текста @@@@"));
    form.pages->setCurrentWidget(form.colourTab.page);
    printContrasts(form);
    form.pages->setCurrentWidget(form.bwTab.page);
    printContrasts(form);
    std::fflush(stdout);
    return 0;
}

}  // namespace brisolt::testing
