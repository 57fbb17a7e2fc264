/*
 * Builds the adapters of both tabs' controls and hands them to the renders in two sets,
 * blackAndWhite() and colour(). Both sets share one pump, which the constructor gives the two text
 * views, so that characters typed into either are inserted when it flushes.
 */
#include "ui/adapters/engine_bindings.h"

namespace brisolt {

EngineBindings::EngineBindings(const ColourTab& colourTab, const BlackAndWhiteTab& bwTab, BatchingPump& pump,
                               const Clock& clock, const QLocale& formats, const AvailableMemory& memory)
    : pump_(pump),
      clock_(clock),
      plainView_(bwTab.view, memory),
      bwPicture_(*bwTab.picture),
      rampFields_{LineEditField(bwTab.rampFields[0]), LineEditField(bwTab.rampFields[1]),
                  LineEditField(bwTab.rampFields[2]), LineEditField(bwTab.rampFields[3]),
                  LineEditField(bwTab.rampFields[4])},
      bwFontSize_(bwTab.fontSize),
      colourView_(colourTab.view, memory),
      colourPicture_(*colourTab.picture),
      renderButton_(colourTab.render),
      artCharacter_(colourTab.artCharacter),
      colourFontSize_(colourTab.fontSize),
      doubleWidth_(colourTab.doubleWidth),
      status_(colourTab.statusPanels, formats)
{
    // The pump stores these addresses and has no way to drop them, so it must not pump or flush
    // once the bindings are gone. It serves the views in the order they are added.
    pump_.addInput(&plainView_);
    pump_.addInput(&colourView_);
}

BlackAndWhiteControls EngineBindings::blackAndWhite()
{
    return {.picture = bwPicture_, .view = plainView_, .rampFields = rampFields(), .fontSize = bwFontSize_, .pump = pump_};
}

ColourControls EngineBindings::colour()
{
    return {.picture = colourPicture_,
            .view = colourView_,
            .renderButton = renderButton_,
            .artCharacter = artCharacter_,
            .fontSize = colourFontSize_,
            .doubleWidth = doubleWidth_,
            .status = status_,
            .pump = pump_,
            .clock = clock_};
}

RampFields EngineBindings::rampFields() const
{
    // These are pointers into this object, good only while it lives; index 0 is the darkest band.
    RampFields fields{};
    for (std::size_t band = 0; band < fields.size(); ++band)
        fields[band] = &rampFields_[band];
    return fields;
}

}  // namespace brisolt
