#pragma once
// The window's visual-style component. Qt already draws every control in the platform's style,
// and on Windows the application manifest asks for version 6 of the common controls, so the
// component draws nothing and holds nothing: it only insists on living on a form, once.
#include <QObject>

namespace brisolt {

// The system's warning sound, behind an interface so tests can count the beeps.
class Beeper {
public:
    Beeper() = default;
    Beeper(const Beeper&) = delete;
    Beeper& operator=(const Beeper&) = delete;
    virtual ~Beeper() = default;
    virtual void beep() = 0;
};

class ApplicationBeeper final : public Beeper {
public:
    void beep() override;
};

class VisualStylesComponent : public QObject {
    Q_OBJECT
public:
    // REQUIRES: owner is a form, that is a widget that is a window (a top-level widget, or one
    // flagged as a window), and owns no other VisualStylesComponent (derived classes included).
    // Otherwise beeps once, leaves the owner's children as they were and throws SilentAbort.
    // The beeper is used only while constructing.
    explicit VisualStylesComponent(QObject* owner, Beeper& beeper);
};

}  // namespace brisolt
