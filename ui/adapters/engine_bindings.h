#pragma once
// The engine's view of the window: the adapters of the controls the renders read and write,
// built once from the tabs' controls and handed to each render. The face of the adapters: with
// it come the pump, the clocks, the event loop and the memory measure the window
// runs the renders with.
#include "engine/bw_render.h"
#include "engine/colour_render.h"
#include "ui/adapters/available_memory.h"
#include "ui/adapters/batching_pump.h"
#include "ui/adapters/clocks.h"
#include "ui/adapters/control_adapters.h"
#include "ui/adapters/event_loop.h"
#include "ui/adapters/plain_view_adapter.h"
#include "ui/adapters/rich_view_adapter.h"
#include "ui/window_tabs.h"

namespace brisolt {

class EngineBindings {
public:
    // Adapts the tabs' controls, which must all exist, and has the pump insert what the views
    // queue; the views measure their room for text against the memory given. Everything given
    // is kept by reference and must outlive the bindings.
    EngineBindings(const ColourTab& colourTab, const BlackAndWhiteTab& bwTab, BatchingPump& pump, const Clock& clock,
                   const QLocale& formats, const AvailableMemory& memory);
    EngineBindings(const EngineBindings&) = delete;
    EngineBindings& operator=(const EngineBindings&) = delete;

    BlackAndWhiteControls blackAndWhite();
    ColourControls colour();
    StatusPanels& status() { return status_; }

private:
    // The tone ramp's five character fields, darkest band first.
    RampFields rampFields() const;

    BatchingPump& pump_;
    const Clock& clock_;

    // The black-and-white tab.
    PlainViewAdapter plainView_;
    HolderPixels bwPicture_;
    LineEditField rampFields_[5];
    ComboBoxField bwFontSize_;

    // The colour tab.
    RichViewAdapter colourView_;
    HolderPixels colourPicture_;
    ButtonSwitch renderButton_;
    LineEditField artCharacter_;
    ComboBoxField colourFontSize_;
    CheckBoxField doubleWidth_;
    StatusPanels status_;
};

}  // namespace brisolt
