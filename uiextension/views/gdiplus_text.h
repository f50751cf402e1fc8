#pragma once
// A label's or an option's text drawn the vector-graphics way for extended controls that ask
// for it, with an optional outline stroked under the glyphs ("textbordercolor",
// "textbordersize").

#include "controls/buttons/button.h"
#include "controls/text/label.h"
#include "platform/graphics/device_context.h"
#include "uiextension/views/extension_attributes.h"

// In the label's text colour, or its disabled text colour when disabled, and its font.
void PaintGdiPlusText(platform::DeviceContext& dc, CLabelUI& label, const ExtensionAttributes& ext);
// In the colour and font that the button's state (and an option's selection) choose.
void PaintGdiPlusText(platform::DeviceContext& dc, CButtonUI& button, const ExtensionAttributes& ext);
