#pragma once
// Data another program may offer as the colour view's own clipboard format, for the tests that
// paste it.
#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QMetaType>
#include <QString>
#include <QTextFormat>

namespace brisolt::testing {

// What the view's format once was: Qt's serialisation of whole formats. Here a property announces
// a polygon of four billion points and holds none, which Qt's own reader allocates for.
inline QByteArray formerColourTextWithAHollowPolygon()
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out << quint32(1) << quint32(1) << QStringLiteral("a") << qint32(QTextFormat::CharFormat) << quint32(1)
        << qint32(QTextFormat::FontFamilies) << quint32(QMetaType::QPolygonF) << qint8(0) << quint32(0xFFFFFFFF);
    return bytes;
}

}  // namespace brisolt::testing
