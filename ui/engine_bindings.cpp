/*
 * Wraps the window's controls in adapters and hands them to the engine in two bundles, one for the
 * black-and-white render and one for the colour render. Both bundles carry the same pump, which
 * the constructor has already told about the two text views.
 */
#include "ui/engine_bindings.h"

#include "ui/batching_pump.h"
#include "ui/main_window.h"

namespace brisolt {

EngineBindings::EngineBindings(TForm1& window, BatchingPump& pump, const Clock& clock, const Locale& locale,
                               const AvailableMemory& memory)
    : pump_(pump),
      clock_(clock),
      locale_(locale),
      plainView_(window.Memo1, memory),
      bwPicture_(*window.Image2),
      rampFields_{LineEditField(window.Edit2), LineEditField(window.Edit3), LineEditField(window.Edit4),
                  LineEditField(window.Edit5), LineEditField(window.Edit6)},
      bwFontSize_(window.ComboBox2),
      colourView_(window.re1, memory),
      colourPicture_(*window.Image1),
      renderButton_(window.Button1),
      artCharacter_(window.Edit1),
      colourFontSize_(window.ComboBox1),
      doubleWidth_(window.CheckBox2),
      status_(window.statusPanels)
{
    // The pump receives the addresses of these members, so this object must stay in place for as
    // long as the pump uses them.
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
            .clock = clock_,
            .locale = locale_};
}

// The result points into rampFields_ and must not outlive this object. The order is that of the
// constructor: band 0 is Edit2, band 1 is Edit3.
RampFields EngineBindings::rampFields() const
{
    RampFields fields{};
    for (std::size_t band = 0; band < fields.size(); ++band)
        fields[band] = &rampFields_[band];
    return fields;
}

}  // namespace brisolt
