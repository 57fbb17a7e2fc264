#pragma once
#include "interfaces.h"

#include <QComboBox>
#include <QLineEdit>

namespace brisolt {

// A one-line field read at every pixel: its text is kept as UTF-8 whenever it changes, so a
// read costs no conversion.
class LineEditField : public TextField {
public:
    explicit LineEditField(QLineEdit* edit);
    std::string text() const override { return text_; }

private:
    std::string text_;
};

// An editable drop-down, read once per render.
class ComboBoxField : public TextField {
public:
    explicit ComboBoxField(const QComboBox* box) : box_(box) {}
    std::string text() const override { return box_->currentText().toStdString(); }

private:
    const QComboBox* box_;
};

}  // namespace brisolt
