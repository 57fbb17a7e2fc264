#pragma once
// Documents typed for the writers' tests, in a view's fixed-pitch face.
#include <QColor>
#include <QFont>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <functional>
#include <memory>

namespace brisolt::testing {

inline QFont courierNew()
{
    QFont font(QStringLiteral("Courier New"), 10);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

inline QTextCharFormat coloured(QColor colour)
{
    QTextCharFormat format;
    format.setForeground(colour);
    return format;
}

// A document whose font is courierNew(), holding what `type` types into it.
inline std::unique_ptr<QTextDocument> typedDocument(const std::function<void(QTextCursor&)>& type)
{
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(courierNew());
    QTextCursor cursor(document.get());
    type(cursor);
    return document;
}

}  // namespace brisolt::testing
