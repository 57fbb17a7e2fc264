#pragma once
#include "ui/dialogs.h"
#include "ui/main_window.h"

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
    template <typename Answer>
    static std::optional<Answer> next(std::deque<std::optional<Answer>>& answers)
    {
        if (answers.empty())
            return std::nullopt;
        const std::optional<Answer> answer = answers.front();
        answers.pop_front();
        return answer;
    }

public:
    void showError(QWidget*, const QString& text) override { errors << text; }
    std::optional<QString> chooseFileToOpen(QWidget*, const OpenDialogSettings& settings) override
    {
        openShowings.push_back(settings);
        return next(openChoices);
    }

    std::optional<SaveChoice> chooseFileToSave(QWidget*, const SaveDialogSettings& settings) override
    {
        saveShowings.push_back(settings);
        return next(saveChoices);
    }
    std::optional<FontChoice> chooseFont(QWidget*, const FontChoice& initial) override
    {
        fontShowings.push_back(initial);
        return next(fontChoices);
    }

    QStringList errors;
    // The user's answers, in order; with none left, the user cancels.
    std::deque<std::optional<QString>> openChoices;
    std::vector<OpenDialogSettings> openShowings;
    std::deque<std::optional<SaveChoice>> saveChoices;
    std::vector<SaveDialogSettings> saveShowings;
    std::deque<std::optional<FontChoice>> fontChoices;
    std::vector<FontChoice> fontShowings;
};

// The real window, shown on the offscreen platform.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = std::make_unique<MainWindow>(dialogs);
        // Events run every few pixels, so a test acts mid-render on any machine.
        form->messagePump().setEventIntervalBounds(0, 0);
        form->showCentred();
        form->activateWindow();
        QApplication::processEvents();
    }
    void TearDown() override { form.reset(); }

    FakeDialogs dialogs;
    std::unique_ptr<MainWindow> form;
};

QImage filled(int width, int height, QColor colour);

// Runs action inside a render's pump once the render's first characters are in the document.
void afterFirstInsertion(QObject* context, const QTextDocument* document, std::function<void()> action);

}  // namespace brisolt::testing
