#pragma once
// Objects as their records describe them, turned into Qt's when they are used, and the table
// the records keep them in.
#include "pictures/metafile/record_types.h"

#include <QBrush>
#include <QColor>
#include <QPen>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <variant>
#include <vector>

namespace brisolt::metafile {

struct PenSpec {
    std::uint32_t style = 0;
    double width = 0;  // logical units; 0 draws one pixel wide at any scale
    QColor colour = Qt::black;
    bool geometric = false;  // keeps its dashes however wide it is
};

struct BrushSpec {
    std::uint32_t style = gdi::solidBrush;
    QColor colour = Qt::white;
    std::uint32_t hatch = 0;
};

struct FontSpec {
    double height = 0;  // logical units: < 0 the characters' height, > 0 the cell's, 0 a default
    int escapement = 0;  // tenths of a degree, anticlockwise
    int weight = 0;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int charSet = 0;
    QString face;
};

// Palettes, regions and colour spaces: they take a slot in the object table and draw nothing.
struct OtherObject {};

using ObjectSpec = std::variant<OtherObject, PenSpec, BrushSpec, FontSpec>;

// A bitmap pattern is not read: such a brush fills with mid grey, so the shape still shows.
ObjectSpec patternBrush();

// A pen for drawing in the target's units, `scale` target pixels to a logical unit. Qt takes
// no pen 32768 or more wide; one that wide covers the largest picture anyway.
QPen qtPen(const PenSpec& spec, double scale);
QBrush qtBrush(const BrushSpec& spec);

// The objects the records create, by slot.
class ObjectTable {
public:
    // Without an index (WMF), an object takes the lowest free slot. A slot beyond the largest
    // table is not kept.
    void create(std::optional<std::uint32_t> index, const ObjectSpec& object);
    // Null for an empty slot or one beyond the table.
    const ObjectSpec* find(std::uint32_t index) const;
    void remove(std::uint32_t index);

private:
    std::vector<std::optional<ObjectSpec>> objects_;
    std::set<std::size_t> free_;  // empty slots below objects_.size()
};

}  // namespace brisolt::metafile
