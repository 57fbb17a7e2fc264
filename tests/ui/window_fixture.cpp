/*
 * Helpers for the window tests: a picture of one colour, and a zero-delay timer that sets itself
 * again until the document has text.
 */
#include "tests/ui/window_fixture.h"

#include <QTimer>

namespace brisolt::testing {

QImage filled(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

void afterFirstInsertion(QObject* context, const QTextDocument* document, std::function<void()> action)
{
    // Captures copies, as the caller has returned by the time it fires. Destroying context cancels
    // it; document must live as long.
    QTimer::singleShot(0, context, [=] {
        if (document->isEmpty())
            afterFirstInsertion(context, document, action);
        else
            action();
    });
}

}  // namespace brisolt::testing
