#pragma once
#include <QString>

class QWidget;

namespace brisolt {

// Everything the window asks the user goes through here, so tests can answer it.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // The application's error report: a modal critical message titled "Brisolt".
    virtual void showError(QWidget* parent, const QString& text) = 0;
};

class QtDialogs : public Dialogs {
public:
    void showError(QWidget* parent, const QString& text) override;
};

}  // namespace brisolt
