#pragma once
#include "interfaces.h"

#include <QComboBox>
#include <QLineEdit>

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

}  // namespace brisolt
