#pragma once
#include "dialogs.h"
#include "main_window.h"
#include "stop_flag.h"

#include <QApplication>
#include <QImage>
#include <QTextDocument>
#include <QStringList>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <vector>
#include <memory>

namespace brisolt::testing {

// Records what the window would have shown the user.
class FakeDialogs : public Dialogs {
public:
    void showError(QWidget*, const QString& text) override { errors << text; }
    // Answers with the next scripted choice; with none left, the user cancels.
    std::optional<QString> chooseFileToOpen(QWidget*, const OpenDialogSettings& settings) override
    {
        openShowings.push_back(settings);
        if (openChoices.empty())
            return std::nullopt;
        const std::optional<QString> choice = openChoices.front();
        openChoices.pop_front();
        return choice;
    }

    QStringList errors;
    std::deque<std::optional<QString>> openChoices;
    std::vector<OpenDialogSettings> openShowings;
};

// The real window, shown on the offscreen platform.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StopFlag = 0;
        form = std::make_unique<TForm1>(dialogs);
        // Events run every few pixels, so a test acts mid-render on any machine.
        form->messagePump().setEventIntervalBounds(0, 0);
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
