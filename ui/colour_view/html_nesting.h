#pragma once
// HTML from another program held to a depth of elements before Qt's reader sees it. Qt's reader
// slows far faster than nesting grows (20,000 nested list items take minutes); browsers build no
// document deeper than 512 elements, and word processors write a few dozen.
#include <QString>
#include <QStringView>

namespace brisolt {

inline constexpr int deepestHtmlNesting = 512;

// The HTML with every element nested deeper than `deepest` flattened: its tags left out, its
// content kept in the element around it. An element ends at its own end tag or at an end tag of
// an element around it, as browsers end it; elements that hold no content (<br>, <img>...) and
// tags closed in themselves (<x/>) nest nothing
// and are kept wherever they stand. Comments, declarations and the content of
// <script>, <style>, <title> and <textarea> pass as they are.
QString htmlWithinNesting(QStringView html, int deepest = deepestHtmlNesting);

}  // namespace brisolt
