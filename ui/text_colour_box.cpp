#include "ui/text_colour_box.h"

#include <QPainter>
#include <QPixmap>

namespace brisolt {
namespace {

struct NamedColour {
    const char* name;
    QRgb rgb;
};

// The names in everyday Russian use, with "ё" written out.
constexpr NamedColour standardColours[] = {
    {"Чёрный", 0x000000},       {"Бордовый", 0x800000},     {"Зелёный", 0x008000},
    {"Оливковый", 0x808000},    {"Тёмно-синий", 0x000080},  {"Фиолетовый", 0x800080},
    {"Сине-зелёный", 0x008080}, {"Серый", 0x808080},        {"Серебристый", 0xC0C0C0},
    {"Красный", 0xFF0000},      {"Ярко-зелёный", 0x00FF00}, {"Жёлтый", 0xFFFF00},
    {"Синий", 0x0000FF},        {"Фуксия", 0xFF00FF},       {"Морская волна", 0x00FFFF},
    {"Белый", 0xFFFFFF},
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
    addItem(swatch(palette().color(QPalette::Text)), QStringLiteral("Автоматический"), QColor());
    for (const NamedColour& colour : standardColours)
        addItem(swatch(QColor(colour.rgb)), QString::fromUtf8(colour.name), QColor(colour.rgb));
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
