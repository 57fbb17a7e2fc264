#include "ui/fixed_panel_status_bar.h"

#include <QLabel>
#include <QResizeEvent>

namespace brisolt {

FixedPanelStatusBar::FixedPanelStatusBar(const std::array<int, 5>& panelStarts, QWidget* parent)
    : QStatusBar(parent), starts_(panelStarts)
{
    setSizeGripEnabled(false);
    // Opaque: whatever lies under the bar, a picture included, must not show through it.
    setAutoFillBackground(true);
    for (QLabel*& panel : panels_) {
        panel = new QLabel(this);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // The longest texts fill their panels up to the frame; Qt's default indent of half an
        // "x" would cut their ends.
        panel->setIndent(0);
    }
}

void FixedPanelStatusBar::resizeEvent(QResizeEvent* event)
{
    QStatusBar::resizeEvent(event);
    const int height = event->size().height();
    for (std::size_t i = 0; i < panels_.size(); ++i) {
        const int end = i + 1 < starts_.size() ? starts_[i + 1] : event->size().width();
        panels_[i]->setGeometry(starts_[i], 0, std::max(0, end - starts_[i]), height);
    }
}

}  // namespace brisolt
