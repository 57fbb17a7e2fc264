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

void StatusPanels::setPanelText(StatusPanel panel, const std::string& text)
{
    auto& shown = shown_.at(static_cast<std::size_t>(panel));
    if (shown == text)
        return;
    shown = text;
    labels_[static_cast<std::size_t>(panel)]->setText(QString::fromStdString(text));
}

}  // namespace brisolt
