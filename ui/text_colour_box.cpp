#include "text_colour_box.h"

#include <QPainter>
#include <QPixmap>

namespace brisolt {
namespace {

struct NamedColour {
    const char* name;
    QRgb rgb;
};

constexpr NamedColour standardColours[] = {
    {"Black", 0x000000},  {"Maroon", 0x800000}, {"Green", 0x008000}, {"Olive", 0x808000},
    {"Navy", 0x000080},   {"Purple", 0x800080}, {"Teal", 0x008080},  {"Gray", 0x808080},
    {"Silver", 0xC0C0C0}, {"Red", 0xFF0000},    {"Lime", 0x00FF00},  {"Yellow", 0xFFFF00},
    {"Blue", 0x0000FF},   {"Fuchsia", 0xFF00FF}, {"Aqua", 0x00FFFF}, {"White", 0xFFFFFF},
};

QIcon swatch(const QColor& colour)
{
    QPixmap picture(16, 16);
    picture.fill(colour);
    QPainter(&picture).drawRect(0, 0, 15, 15);
    return picture;
}

}  // namespace

TextColourBox::TextColourBox(QWidget* parent) : QComboBox(parent)
{
    addItem(swatch(palette().color(QPalette::Text)), QStringLiteral("Automatic"), QColor());
    for (const NamedColour& colour : standardColours)
        addItem(swatch(QColor(colour.rgb)), QString::fromLatin1(colour.name), QColor(colour.rgb));
}

void TextColourBox::setColour(const QColor& colour)
{
    int index = findData(colour);
    if (index < 0) {
        addItem(swatch(colour), colour.name(), colour);
        index = count() - 1;
    }
    setCurrentIndex(index);
}

QColor TextColourBox::colour() const
{
    return currentData().value<QColor>();
}

}  // namespace brisolt
