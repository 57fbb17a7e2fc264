/*
 * Turns pens and brushes as the records describe them into Qt's, and keeps the table of created
 * objects. The table holds specs rather than finished Qt objects, because a pen's width depends on
 * the scale in force when it is used. `free_` lists exactly the empty slots of `objects_`, and
 * create and remove have to update both together.
 */
#include "pictures/metafile/objects.h"

#include <algorithm>
#include <iterator>

namespace brisolt::metafile {

namespace {

constexpr std::size_t largestObjectTable = 65536;  // a WMF's object indices are 16-bit

}  // namespace

ObjectSpec patternBrush()
{
    return BrushSpec{gdi::solidBrush, QColor(128, 128, 128), 0};
}

QPen qtPen(const PenSpec& spec, double scale)
{
    if ((spec.style & gdi::penStyleMask) == gdi::nullPen)
        return QPen(Qt::NoPen);
    QPen pen(spec.colour);
    pen.setWidthF(std::clamp(spec.width * scale, 0.0, 32767.0));  // 0: one pixel at any scale
    Qt::PenStyle style = Qt::SolidLine;
    // A pen wider than one unit keeps its dashes only when made as a geometric pen.
    if (spec.width <= 1 || spec.geometric) {
        // A style without a case here draws solid.
        switch (spec.style & gdi::penStyleMask) {
        case 1: style = Qt::DashLine; break;
        case 2: style = Qt::DotLine; break;
        case 3: style = Qt::DashDotLine; break;
        case 4: style = Qt::DashDotDotLine; break;
        case 8: style = Qt::DotLine; break;
        default: break;
        }
    }
    pen.setStyle(style);
    switch (spec.style & gdi::penCapMask) {
    case 0x100: pen.setCapStyle(Qt::SquareCap); break;
    case 0x200: pen.setCapStyle(Qt::FlatCap); break;
    default: pen.setCapStyle(Qt::RoundCap); break;
    }
    switch (spec.style & gdi::penJoinMask) {
    case 0x1000: pen.setJoinStyle(Qt::BevelJoin); break;
    case 0x2000: pen.setJoinStyle(Qt::MiterJoin); break;
    default: pen.setJoinStyle(Qt::RoundJoin); break;
    }
    return pen;
}

QBrush qtBrush(const BrushSpec& spec)
{
    if (spec.style == gdi::nullBrush)
        return QBrush(Qt::NoBrush);
    if (spec.style == gdi::hatchedBrush) {
        static constexpr Qt::BrushStyle hatches[] = {Qt::HorPattern, Qt::VerPattern,
                                                     Qt::FDiagPattern, Qt::BDiagPattern,
                                                     Qt::CrossPattern, Qt::DiagCrossPattern};
        // A hatch number beyond the six patterns falls through to a solid fill in the same colour.
        if (spec.hatch < std::size(hatches))
            return QBrush(spec.colour, hatches[spec.hatch]);
    }
    return QBrush(spec.colour);
}

void ObjectTable::create(std::optional<std::uint32_t> index, const ObjectSpec& object)
{
    // One past the end, so the object is appended unless an index or a free slot says otherwise.
    std::size_t slot = objects_.size();
    if (index)
        slot = *index;
    else if (!free_.empty())
        slot = *free_.begin();
    // Tested before the table grows, so a huge index from a file allocates nothing.
    if (slot >= largestObjectTable)
        return;
    if (slot >= objects_.size()) {
        // Slots skipped over become free. With 2 slots in use, creating at index 5 frees 2, 3 and
        // 4, and the next object without an index takes 2.
        for (std::size_t unused = objects_.size(); unused < slot; ++unused)
            free_.insert(unused);
        objects_.resize(slot + 1);
    }
    free_.erase(slot);
    objects_[slot] = object;
}

const ObjectSpec* ObjectTable::find(std::uint32_t index) const
{
    if (index >= objects_.size() || !objects_[index])
        return nullptr;
    // Points into the vector, so it may dangle after the next create and must not be kept.
    return &*objects_[index];
}

void ObjectTable::remove(std::uint32_t index)
{
    // The slot is emptied but the table does not shrink, so the other objects keep their indices.
    if (index < objects_.size() && objects_[index]) {
        objects_[index].reset();
        free_.insert(index);
    }
}

}  // namespace brisolt::metafile
