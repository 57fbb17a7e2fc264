#include "ui/visual_styles.h"

#include "base/errors.h"

#include <QApplication>
#include <QWidget>

namespace brisolt {
namespace {

bool isForm(const QObject* owner)
{
    const auto* widget = qobject_cast<const QWidget*>(owner);
    return widget != nullptr && widget->isWindow();
}

// Counts the components among the owner's children, this one included (QObject's
// constructor has already entered it), stopping as soon as a second one turns up.
int componentsOwnedBy(const QObject& owner)
{
    int count = 0;
    for (const QObject* child : owner.children()) {
        if (qobject_cast<const VisualStylesComponent*>(child) != nullptr && ++count == 2)
            break;
    }
    return count;
}

}  // namespace

void ApplicationBeeper::beep()
{
    QApplication::beep();
}

VisualStylesComponent::VisualStylesComponent(QObject* owner, Beeper& beeper) : QObject(owner)
{
    if (isForm(owner) && componentsOwnedBy(*owner) < 2)
        return;
    beeper.beep();
    // Leave the owner while still a whole VisualStylesComponent. QObject's destructor, which does run for
    // the half-made object, would also do it, but only once the object is a bare QObject.
    setParent(nullptr);
    throw SilentAbort();
}

}  // namespace brisolt
