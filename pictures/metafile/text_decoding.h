#pragma once
// The characters of a metafile's text and face names, from the bytes its records store.
#include <QByteArrayView>
#include <QString>

namespace brisolt::metafile {

// Bytes in a font's character set (the number its records give).
QString decodeText(QByteArrayView bytes, int charSet);
QString decodeUtf16(QByteArrayView bytes);

}  // namespace brisolt::metafile
