#pragma once
#include <QStatusBar>

#include <array>

class QLabel;

namespace brisolt {

// A status bar with five sunken text panels at fixed places: each starts at its offset from
// the bar's left edge and runs to where the next starts, the last to the bar's right end.
// QStatusBar's own layout would shift them by its margins and spacing, so the panels are placed
// here and never added to it; each stays a QLabel child that accessibility tools see.
class FixedPanelStatusBar : public QStatusBar {
    Q_OBJECT
public:
    using Panels = std::array<QLabel*, 5>;

    // REQUIRES: panelStarts ascending.
    explicit FixedPanelStatusBar(const std::array<int, 5>& panelStarts, QWidget* parent = nullptr);
    const Panels& panels() const { return panels_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::array<int, 5> starts_;
    Panels panels_{};
};

}  // namespace brisolt
