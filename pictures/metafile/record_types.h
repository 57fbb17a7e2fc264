/*
 * Names the numbers that tell WMF and EMF records apart and the field values the code compares
 * them with. The same operation is numbered separately in the two formats: lineTo is the 16-bit
 * 0x0213 in one and the 32-bit 54 in the other, so each has its own namespace. The gdi values
 * describe pens, brushes, text and mapping, and code past the decoders, such as drawText, tests
 * them without knowing which format a record came from.
 */
#pragma once
// Record numbers, and the values of their fields that matter here.
#include <cstdint>

namespace brisolt::metafile {

namespace wmf {
constexpr std::uint32_t placeableKey = 0x9AC6CDD7;
constexpr std::uint16_t eof = 0x0000;
// The whole 16-bit number is matched, high byte included, so a record differing only there falls
// to the decoder's default case.
constexpr std::uint16_t setBkColor = 0x0201, setBkMode = 0x0102, setPolyFillMode = 0x0106,
                        setTextColor = 0x0209, setTextAlign = 0x012E, setWindowOrg = 0x020B,
                        setWindowExt = 0x020C, offsetWindowOrg = 0x020F, scaleWindowExt = 0x0410,
                        saveDc = 0x001E, restoreDc = 0x0127, lineTo = 0x0213, moveTo = 0x0214,
                        arc = 0x0817, ellipse = 0x0418, pie = 0x081A, rectangle = 0x041B,
                        roundRect = 0x061C, patBlt = 0x061D, setPixel = 0x041F, textOut = 0x0521,
                        polygon = 0x0324, polyline = 0x0325, chord = 0x0830, extTextOut = 0x0A32,
                        polyPolygon = 0x0538, selectObject = 0x012D, deleteObject = 0x01F0,
                        createPalette = 0x00F7, createPatternBrush = 0x01F9,
                        dibCreatePatternBrush = 0x0142, createPenIndirect = 0x02FA,
                        createFontIndirect = 0x02FB, createBrushIndirect = 0x02FC,
                        createRegion = 0x06FF;
}  // namespace wmf

namespace emf {
// The records ending in 16 hold 16-bit coordinates and sit 83 above their 32-bit twins: polygon 3
// becomes polygon16 86.
constexpr std::uint32_t header = 1, polyBezier = 2, polygon = 3, polyline = 4, polyBezierTo = 5,
                        polylineTo = 6, polyPolyline = 7, polyPolygon = 8, setWindowExtEx = 9,
                        setWindowOrgEx = 10, setViewportExtEx = 11, setViewportOrgEx = 12,
                        eof = 14, setPixelV = 15, setMapMode = 17, setBkMode = 18,
                        setPolyFillMode = 19, setTextAlign = 22, setTextColor = 24,
                        setBkColor = 25, moveToEx = 27, scaleViewportExtEx = 31,
                        scaleWindowExtEx = 32, saveDc = 33, restoreDc = 34,
                        setWorldTransform = 35, modifyWorldTransform = 36, selectObject = 37,
                        createPen = 38, createBrushIndirect = 39, deleteObject = 40,
                        angleArc = 41, ellipse = 42, rectangle = 43, roundRect = 44, arc = 45,
                        chord = 46, pie = 47, createPalette = 49, lineTo = 54, arcTo = 55,
                        beginPath = 59, endPath = 60, closeFigure = 61, fillPath = 62,
                        strokeAndFillPath = 63, strokePath = 64, abortPath = 68, bitBlt = 76,
                        extCreateFontIndirectW = 82, extTextOutA = 83, extTextOutW = 84,
                        polyBezier16 = 85, polygon16 = 86, polyline16 = 87, polyBezierTo16 = 88,
                        polylineTo16 = 89, polyPolyline16 = 90, polyPolygon16 = 91,
                        createMonoBrush = 93, createDibPatternBrushPt = 94, extCreatePen = 95,
                        createColorSpace = 99, createColorSpaceW = 122;
// Read as a little-endian number, so the low byte 0x20, the space, comes first in the file.
constexpr std::uint32_t signature = 0x464D4520;  // " EMF"
constexpr std::int64_t smallestHeader = 88;
// The top bit of an object index: set, it means one of the system's ready-made objects, not one
// the file created.
constexpr std::uint32_t stockObject = 0x80000000;
// Lies above the three pen masks below, so it can be tested without disturbing style, cap or join.
constexpr std::uint32_t geometricPen = 0x00010000;
}  // namespace emf

namespace gdi {
// One pen style word packs three fields: 0x1205 gives style 5 (nullPen), cap 0x0200 and join
// 0x1000.
constexpr std::uint32_t nullPen = 5, penStyleMask = 0x0F, penCapMask = 0x0F00, penJoinMask = 0xF000;
constexpr std::uint32_t solidBrush = 0, nullBrush = 1, hatchedBrush = 2;
constexpr std::uint32_t transparent = 1, opaque = 2;
constexpr std::uint32_t alternate = 1, winding = 2;
// textCentre contains the textRight bit and textBaseline the textBottom bit, so those two must be
// compared whole, and before the single bits they include.
constexpr std::uint32_t textUpdatesPosition = 1, textRight = 2, textCentre = 6, textBottom = 8,
                        textBaseline = 24;
// Independent bits of a run's options, not of its alignment; one run may be both opaque and
// clipped.
constexpr std::uint32_t textOpaque = 0x0002, textClipped = 0x0004, textNoRect = 0x0100;
constexpr std::uint32_t patCopy = 0x00F00021, blackness = 0x00000042, whiteness = 0x00FF0062;
// Unscoped with a 32-bit base, so a mode compares directly with the number in a record. Values
// count up from text = 1 to anisotropic = 8.
enum MapMode : std::uint32_t {
    text = 1, loMetric, hiMetric, loEnglish, hiEnglish, twips, isotropic, anisotropic
};
}  // namespace gdi

}  // namespace brisolt::metafile
