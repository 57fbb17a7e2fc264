/*
 * Fills a combo box with colours, each row carrying its QColor as item data beside a swatch and a
 * name. setColour and colour go by that data, not by the translated names, so the language has no
 * effect on which colour is chosen. The automatic row holds an invalid QColor.
 */
#include "ui/text_colour_box.h"

#include <QPainter>
#include <QPixmap>

namespace brisolt {
namespace {

struct NamedColour {
    const char* name;
    // Written as 0xRRGGBB: QColor's constructor ignores the alpha byte and makes the colour
    // opaque.
    QRgb rgb;
};

// The names in everyday Russian use, with "ё" written out; translated in the box's context.
constexpr NamedColour standardColours[] = {
    {QT_TRANSLATE_NOOP("brisolt::TextColourBox", "Чёрный"), 0x000000},
    {QT_TRANSLATE_NOOP("brisolt::TextColourBox", "Бордовый"), 0x800000},
    {QT_TRANSLATE_NOOP("brisolt::TextColourBox", "Зелёный"), 0x008000},
    {QT_TRANSLATE_NOOP("brisolt::TextColourBox", "Оливковый"), 0x808000},
    {QT_TRANSLATE_NOOP("brisolt::TextColourBox", "Тёмно-синий"), 0x000080},
    {QT_TRANSLATE_NOOP("brisolt::TextColourBox", "Фиолетовый"), 0x800080},
    {QT_TRANSLATE_NOOP("brisolt::TextColourBox", "Сине-зелёный"), 0x008080},
    {QT_TRANSLATE_NOOP("brisolt::TextColourBox", "Серый"), 0x808080},
    {QT_TRANSLATE_NOOP("brisolt::TextColourBox", "Серебристый"), 0xC0C0C0},
    {QT_TRANSLATE_NOOP("brisolt::TextColourBox", "Красный"), 0xFF0000},
    {QT_TRANSLATE_NOOP("brisolt::TextColourBox", "Ярко-зелёный"), 0x00FF00},
    {QT_TRANSLATE_NOOP("brisolt::TextColourBox", "Жёлтый"), 0xFFFF00},
    {QT_TRANSLATE_NOOP("brisolt::TextColourBox", "Синий"), 0x0000FF},
    {QT_TRANSLATE_NOOP("brisolt::TextColourBox", "Фуксия"), 0xFF00FF},
    {QT_TRANSLATE_NOOP("brisolt::TextColourBox", "Морская волна"), 0x00FFFF},
    {QT_TRANSLATE_NOOP("brisolt::TextColourBox", "Белый"), 0xFFFFFF},
};

QIcon swatch(const QColor& colour)
{
    QPixmap picture(16, 16);
    picture.fill(colour);
    // The outline covers one pixel more than the width and height given, so 15 reaches the last of
    // 16. The temporary painter ends with this statement, before the pixmap is returned.
    QPainter(&picture).drawRect(0, 0, 15, 15);
    return picture;
}

}  // namespace

TextColourBox::TextColourBox(QWidget* parent) : QComboBox(parent)
{
    addItem(swatch(palette().color(QPalette::Text)), tr("Автоматический"), QColor());
    for (const NamedColour& colour : standardColours)
        addItem(swatch(QColor(colour.rgb)), tr(colour.name), QColor(colour.rgb));
}

void TextColourBox::setColour(const QColor& colour)
{
    int index = findData(colour);
    // The added row is named by its hex value, such as #123456, and a later call with the same
    // colour finds it instead of adding another.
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
