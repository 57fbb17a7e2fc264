#pragma once
// The engine's views of the window's option fields, buttons, status bar and picture holders.
#include "engine/colour_interfaces.h"
#include "engine/interfaces.h"
#include "ui/picture_holder.h"
#include "ui/status_wording.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>

namespace brisolt {

// A one-line field read at every pixel: its text and first character are kept whenever it
// changes, so a read costs no conversion.
class LineEditField : public TextField {
public:
    explicit LineEditField(QLineEdit* edit);
    ~LineEditField() override { QObject::disconnect(tracking_); }
    LineEditField(const LineEditField&) = delete;
    LineEditField& operator=(const LineEditField&) = delete;

    std::string text() const override { return text_; }
    char32_t firstCharacter() const override { return first_; }

private:
    void take(const QString& text);

    QMetaObject::Connection tracking_;
    std::string text_;
    char32_t first_ = U' ';
};

// An editable drop-down, read once per render.
class ComboBoxField : public TextField {
public:
    explicit ComboBoxField(const QComboBox* box) : box_(box) {}
    std::string text() const override { return box_->currentText().toStdString(); }

private:
    const QComboBox* box_;
};

class CheckBoxField : public CheckField {
public:
    explicit CheckBoxField(const QCheckBox* box) : box_(box) {}
    bool isChecked() const override { return box_->isChecked(); }

private:
    const QCheckBox* box_;
};

// A button that, disabled while it holds the keyboard focus, hands the focus to its window,
// so that Esc then reaches the window itself.
class ButtonSwitch : public Switch {
public:
    explicit ButtonSwitch(QPushButton* button) : button_(button) {}
    void setEnabled(bool enabled) override;

private:
    QPushButton* button_;
};

// Gives the focus to the widget's window when the widget holds it, whether or not the window is
// active.
void passFocusToWindow(QWidget* widget);

// The status bar's five panels, from the left: the picture's size, the progress, the character
// count, the time spent and the cancel hint. What the render tells them is worded in the
// window's language; a text reaches its label only when it changes.
class StatusPanels : public StatusSink {
public:
    StatusPanels(const std::array<QLabel*, 5>& labels, const QLocale& formats)
        : labels_(labels), wording_(formats)
    {
    }
    void showPictureSize(int width, int height);
    void showProgress(std::int64_t percent) override;
    void showCharacterCount(std::int64_t characters) override;
    void showCancellableStart() override;
    void showTimeSpent(std::int64_t seconds) override;
    void showCancelHint(bool shown) override;

private:
    enum Panel { pictureSize, progress, characterCount, timeSpent, cancelHint };
    void show(Panel panel, const QString& text);

    std::array<QLabel*, 5> labels_;
    StatusWording wording_;
};

// The engine's view of a holder: the holder's size, and the pixels of its picture.
class HolderPixels : public PixelSource {
public:
    explicit HolderPixels(const PictureHolder& holder) : holder_(holder) {}
    int width() const override { return holder_.width(); }
    int height() const override { return holder_.height(); }
    RgbColour pixel(int x, int y) const override { return holder_.pixelAt(x, y); }

private:
    const PictureHolder& holder_;
};

}  // namespace brisolt
