#include "ui/page_control.h"

#include <QStyle>
#include <QStyleOptionTabWidgetFrame>

namespace brisolt {

QSize PageControl::sizeForPages(QSize pageSize) const
{
    // The tab bar and the frame around the pages take the same room at any size, as the style
    // lays them out.
    QStyleOptionTabWidgetFrame option;
    initStyleOption(&option);
    const QSize probe(1000, 1000);
    option.rect = QRect(QPoint(), probe);
    const QRect pages = style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, this);
    return pageSize + (probe - pages.size());
}

}  // namespace brisolt
