#include "ui/colour_view/html_nesting.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <vector>

namespace brisolt {
namespace {

bool isVoidElement(QStringView name)
{
    static constexpr std::array<QStringView, 15> voidElements{
        u"area", u"base", u"br",   u"col",   u"embed", u"hr",    u"img",   u"input",
        u"link", u"meta", u"param", u"source", u"track", u"wbr", u"keygen"};
    return std::find(voidElements.begin(), voidElements.end(), name) != voidElements.end();
}

// Elements whose content is text up to their own end tag, tags and all.
bool holdsRawText(QStringView name)
{
    return name == u"script" || name == u"style" || name == u"title" || name == u"textarea";
}

bool isNameCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u':' || c == u'.';
}

// The end of a tag starting at `from` (its '<'): just past its '>', quoted attribute values
// skipped; the end of the text if it has none.
qsizetype tagEnd(QStringView html, qsizetype from)
{
    QChar quote;
    for (qsizetype i = from + 1; i < html.size(); ++i) {
        const QChar c = html[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'>') {
            return i + 1;
        }
    }
    return html.size();
}

// Just past `ending`'s first occurrence from `from` on, or the end of the text.
qsizetype pastNext(QStringView html, qsizetype from, QStringView ending)
{
    const qsizetype found = html.indexOf(ending, from, Qt::CaseInsensitive);
    return found < 0 ? html.size() : found + ending.size();
}

}  // namespace

QString htmlWithinNesting(QStringView html, int deepest)
{
    struct Open {
        QString name;
        bool kept;
    };
    std::vector<Open> open;
    // How many elements of each name are open: an end tag with none is passed as it is, and one
    // with some ends every element opened since the last of them.
    QHash<QString, int> openByName;
    QString bounded;
    bounded.reserve(html.size());

    qsizetype at = 0;
    while (at < html.size()) {
        const qsizetype tag = html.indexOf(u'<', at);
        if (tag < 0) {
            bounded += html.mid(at);
            break;
        }
        bounded += html.mid(at, tag - at);
        const QStringView rest = html.mid(tag);
        if (rest.startsWith(u"<!--")) {
            at = pastNext(html, tag + 4, u"-->");
            bounded += html.mid(tag, at - tag);
            continue;
        }
        const bool closing = rest.startsWith(u"</");
        const qsizetype nameStart = tag + (closing ? 2 : 1);
        qsizetype nameEnd = nameStart;
        while (nameEnd < html.size() && isNameCharacter(html[nameEnd]))
            ++nameEnd;
        if (nameEnd == nameStart) {
            // A declaration, an instruction or a stray '<': no element.
            at = rest.startsWith(u"<!") || rest.startsWith(u"<?") ? tagEnd(html, tag) : tag + 1;
            bounded += html.mid(tag, at - tag);
            continue;
        }
        const QString name = html.mid(nameStart, nameEnd - nameStart).toString().toLower();
        at = tagEnd(html, tag);
        const QStringView whole = html.mid(tag, at - tag);

        if (closing) {
            int& count = openByName[name];
            if (count == 0) {
                bounded += whole;
                continue;
            }
            bool kept = true;
            for (bool ended = false; !ended;) {
                ended = open.back().name == name;
                kept = open.back().kept;
                --openByName[open.back().name];
                open.pop_back();
            }
            if (kept)
                bounded += whole;
            continue;
        }

        const bool closedInItself = whole.endsWith(u"/>");
        if (isVoidElement(name) || closedInItself) {
            bounded += whole;
            continue;
        }
        const bool kept = int(open.size()) < deepest;
        if (kept)
            bounded += whole;
        if (holdsRawText(name)) {
            const qsizetype contentEnd = html.indexOf(QStringLiteral("</") + name, at, Qt::CaseInsensitive);
            const qsizetype end = contentEnd < 0 ? html.size() : contentEnd;
            if (kept)
                bounded += html.mid(at, end - at);
            at = end;
        }
        open.push_back({name, kept});
        ++openByName[name];
    }
    return bounded;
}

}  // namespace brisolt
