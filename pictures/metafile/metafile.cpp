#include "pictures/metafile/metafile.h"

#include "pictures/metafile/byte_reader.h"
#include "pictures/metafile/emf_decoder.h"
#include "pictures/metafile/player.h"
#include "pictures/metafile/survey.h"
#include "pictures/metafile/wmf_decoder.h"

#include <QElapsedTimer>
#include <QPainter>

#include <cmath>

namespace brisolt {

namespace {

// Leaves room, within the few seconds a load may take, for the picture's allocation and for the
// record under way when the budget runs out.
constexpr qint64 drawingBudgetMs = 2000;

}  // namespace

void Metafile::play(metafile::RecordSink& sink, const std::function<bool()>& outOfTime) const
{
    for (const metafile::Record& record : header_.records) {
        if (outOfTime && outOfTime())
            return;
        const metafile::Fields fields(file_.constData() + record.offset, record.size);
        if (header_.kind == metafile::Kind::Emf)
            metafile::decodeEmfRecord(fields.u32(0), fields, sink);
        else
            metafile::decodeWmfRecord(fields.u16(4), fields.from(6), sink);
    }
}

Metafile Metafile::read(const QByteArray& file)
{
    Metafile picture;
    picture.file_ = file;
    picture.header_ = metafile::readHeader(file);
    metafile::Header& header = picture.header_;

    metafile::Survey survey;
    picture.play(survey, {});
    picture.hasDrawing_ = survey.drawn;
    if (header.kind == metafile::Kind::Wmf && !header.frameIsWindow) {
        if (survey.firstWindowExt) {
            header.frame = QRectF(QPointF(), *survey.firstWindowExt);
            header.frameIsWindow = true;
        } else {
            header.frame = QRectF(QPointF(survey.left, survey.top), QPointF(survey.right, survey.bottom));
        }
        header.size = metafile::pictureSize(std::abs(header.frame.width()), std::abs(header.frame.height()));
    }
    return picture;
}

BoundedShapePainter::Tally Metafile::draw(QPainter& painter, const QRectF& target) const
{
    if (!(target.width() > 0 && target.height() > 0))
        return {};
    BoundedShapePainter::Tally tally;
    painter.save();
    painter.setClipRect(target, Qt::IntersectClip);
    if (hasDrawing_) {
        metafile::Player player(painter, target,
                                {header_.kind == metafile::Kind::Emf, header_.frame, header_.frameIsWindow,
                                 header_.devicePixelsPerMillimetre});
        // Each record is bounded, but many large shapes on a large picture could still take
        // minutes: a picture still unfinished after a few seconds is shown as far as it got.
        QElapsedTimer drawing;
        drawing.start();
        play(player, [&] { return drawing.elapsed() > drawingBudgetMs; });
        tally = player.shapes();
    } else {
        // Nothing to show: a thin grey frame, so the user sees where the picture lies.
        painter.setPen(QPen(QColor(160, 160, 160), 0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(target.left(), target.top(), target.width() - 1, target.height() - 1));
    }
    painter.restore();
    return tally;
}

}  // namespace brisolt
