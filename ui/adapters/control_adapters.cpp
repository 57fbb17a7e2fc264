#include "ui/adapters/control_adapters.h"

#include "engine/tone_ramp.h"

namespace brisolt {

LineEditField::LineEditField(QLineEdit* edit)
{
    take(edit->text());
    tracking_ = QObject::connect(edit, &QLineEdit::textChanged, edit, [this](const QString& text) { take(text); });
}

void LineEditField::take(const QString& text)
{
    text_ = text.toStdString();
    first_ = brisolt::firstCharacter(text_);
}

void passFocusToWindow(QWidget* widget)
{
    // The window's own record of its focus, not the application's: a window that is not active
    // (no window manager gave it the focus) still sends its keys to the widget it records.
    QWidget* window = widget->window();
    if (window->focusWidget() == widget)
        window->setFocus(Qt::OtherFocusReason);
}

void ButtonSwitch::setEnabled(bool enabled)
{
    if (!enabled)
        passFocusToWindow(button_);
    button_->setEnabled(enabled);
}

void StatusPanels::show(Panel panel, const QString& text)
{
    QLabel* label = labels_[panel];
    if (label->text() != text)
        label->setText(text);
}

void StatusPanels::showPictureSize(int width, int height)
{
    show(pictureSize, StatusWording::pictureSize(width, height));
}

void StatusPanels::showProgress(std::int64_t percent)
{
    show(progress, wording_.progress(percent));
}

void StatusPanels::showCharacterCount(std::int64_t characters)
{
    show(characterCount, StatusWording::characterCount(characters));
}

void StatusPanels::showCancellableStart()
{
    show(timeSpent, StatusWording::cancellableStart());
}

void StatusPanels::showTimeSpent(std::int64_t seconds)
{
    show(timeSpent, wording_.timeSpent(seconds));
}

void StatusPanels::showCancelHint(bool shown)
{
    show(cancelHint, shown ? StatusWording::cancelHint() : QString());
}

}  // namespace brisolt
