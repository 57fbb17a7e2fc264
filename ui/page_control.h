#pragma once
#include <QTabWidget>

namespace brisolt {

// The window's tab pages. The window's layout rules hold for pages of a fixed size relative to
// the outer window, so the window sizes the control from the pages it must hold.
class PageControl : public QTabWidget {
    Q_OBJECT
public:
    using QTabWidget::QTabWidget;
    // The control's size, tab bar and frame included, whose pages are pageSize.
    QSize sizeForPages(QSize pageSize) const;
};

}  // namespace brisolt
