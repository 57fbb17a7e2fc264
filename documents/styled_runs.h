#pragma once
// A text as a stream of styled runs: pieces of text of one format, and the paragraph breaks
// between them. Producers (a view's document, the colour render) hand their text on this way,
// and the file writers (RTF) take it, so a writer never needs the whole text in memory and
// works the same whoever produced the text.
#include <QFont>
#include <QRgb>
#include <QString>
#include <QStringView>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace brisolt {

// A face as files name it: its family name, and the kind of face (serif, fixed pitch, ...) that
// a reader falls back on when it lacks that family.
struct Face {
    QString family;
    QFont::StyleHint kind = QFont::AnyStyle;
    bool operator==(const Face&) const = default;
};

// How a run's characters look. All of a format but its colours is its look: runs of one look
// differ in colours alone, and the file writers name a look once and each run's colours in it.
// The colours are the characters' own and, where there is one, the background behind each
// character's cell, which leaves the page showing where there is none.
struct RunFormat {
    Face face;
    double pointSize = 12;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    std::optional<QRgb> colour;      // nothing: the automatic colour, whatever the reader's text has
    std::optional<QRgb> background;  // nothing: none, the page shows
    bool operator==(const RunFormat&) const = default;
};

// Whether two formats have one look, differing at most in their colours. A producer mostly hands on one
// family name for all its runs, shared: then the names need no comparing.
inline bool sameLook(const RunFormat& a, const RunFormat& b)
{
    return a.pointSize == b.pointSize && a.bold == b.bold && a.italic == b.italic && a.underline == b.underline
           && a.strikeOut == b.strikeOut && a.face.kind == b.face.kind
           && (a.face.family.constData() == b.face.family.constData() || a.face.family == b.face.family);
}

// The format of characters in `font`: a font sized in pixels counts them at 96 per inch.
RunFormat runFormatOf(const QFont& font, std::optional<QRgb> colour);
Face faceOf(const QFont& font);

// One of a batch of runs of one look: its colours, and where its text ends in the batch's text.
struct ColouredRun {
    QRgb colour;
    qsizetype end;
    std::optional<QRgb> background = std::nullopt;
};

// Takes the runs and breaks of a text, in order.
class StyledRunSink {
public:
    virtual ~StyledRunSink() = default;
    // text: never empty, never holding a paragraph break, never splitting a surrogate pair. It
    // may hold tabs and line separators (U+2028), which break a line within the paragraph.
    virtual void text(QStringView text, const RunFormat& format) = 0;
    // A break has a format of its own, which sets the height of an empty line: in a view's
    // document, the character format of the paragraph it starts.
    virtual void paragraphBreak(const RunFormat& format) = 0;
    // Runs of one look, in order, each as text() takes it: run i is the text from where run
    // i - 1 ends (the start for the first) to runs[i].end, in `look` and runs[i]'s colours. A
    // producer whose runs mostly differ in colours alone (a render of a colour a pixel) hands
    // them on this way, so that a sink can take them in bulk.
    virtual void textsInColours(QStringView text, const RunFormat& look, std::span<const ColouredRun> runs);
    // Text in `format` made of the producer's pieces (StyledRuns::pieces(), which `pieces` is):
    // piece order[0], then piece order[1], and so on. A piece may hold line breaks ('\n'), each
    // a paragraph break in `format`. A sink may take each piece once, before the walk, and
    // then copy what it made of it.
    virtual void piecesInOrder(std::span<const QString> pieces, std::span<const std::uint8_t> order,
                               const RunFormat& format);
};

// Takes the formats of a text's runs and breaks.
class RunFormatSink {
public:
    virtual ~RunFormatSink() = default;
    // Before the formats, where the producer knows it: at most how many will come, so that the
    // sink can make room for them at once rather than grow as they come.
    virtual void expectAtMost(std::size_t) {}
    virtual void format(const RunFormat& format) = 0;
    // One format for each colour, in order, in `look`: a producer whose formats mostly differ in
    // colours alone hands them on this way, so that a sink can take the colours in bulk.
    // backgrounds: empty, or format i's background for each colour i.
    virtual void formatsInColours(const RunFormat& look, std::span<const QRgb> colours,
                                  std::span<const QRgb> backgrounds);
};

// A text that can be walked as often as a writer needs, the same every time: RTF names every
// face and colour in tables before the text, so its writer walks the formats for the tables,
// then the text to write it.
class StyledRuns {
public:
    virtual ~StyledRuns() = default;
    // The face of the text's default format; writers list it first.
    virtual Face defaultFace() const = 0;
    // Hands every run and break to sink, in order.
    virtual void walk(StyledRunSink& sink) const = 0;
    // Hands on the formats of the runs and breaks: each format first where walk() first hands
    // it on, in the same order, and again any number of times after that; but a format on a
    // background just where walk() hands it on, save that either may hand it on again right
    // after itself (OpenDocument numbers pairs as they come). By default a walk without the
    // text; a producer that knows its formats cheaper overrides it.
    virtual void walkFormats(RunFormatSink& sink) const;
    // Where the text is a few pieces repeated and nothing else but paragraph breaks (the
    // black-and-white render's: the characters typed for each lightness), those pieces, at
    // most 256, and walk() hands the text on through piecesInOrder(). A writer may learn from
    // them what it would otherwise walk the whole text for (whether every character has a byte
    // in a code page). Otherwise empty.
    virtual std::span<const QString> pieces() const { return {}; }
};

}  // namespace brisolt
