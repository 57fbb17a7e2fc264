#pragma once
#include "dialogs.h"
#include "main_window.h"
#include "stop_flag.h"

#include <QApplication>
#include <QImage>
#include <QTextDocument>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace brisolt::testing {

// Records what the window would have shown the user.
class FakeDialogs : public Dialogs {
public:
    void showError(QWidget*, const QString& text) override { errors << text; }
    QStringList errors;
};

// The real window, shown on the offscreen platform.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StopFlag = 0;
        form = std::make_unique<TForm1>(dialogs);
        form->showCentred();
        form->activateWindow();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        form.reset();
        StopFlag = 0;
    }

    FakeDialogs dialogs;
    std::unique_ptr<TForm1> form;
};

QImage filled(int width, int height, QColor colour);

// Runs action inside a render's pump once the render's first characters are in the document.
void afterFirstInsertion(QObject* context, const QTextDocument* document, std::function<void()> action);

}  // namespace brisolt::testing
