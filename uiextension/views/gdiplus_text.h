#pragma once
// A label's text drawn the vector-graphics way for extended labels that ask for it, with an
// optional outline stroked under the glyphs ("textbordercolor", "textbordersize").

#include "controls/label.h"
#include "platform/device_context.h"
#include "uiextension/views/extension_attributes.h"

void PaintGdiPlusText(platform::DeviceContext& dc, CLabelUI& label, const ExtensionAttributes& ext);
