#pragma once
// Modifier descriptors that place an image's destination (and source) inside a control, in
// the control's own coordinates.

#include "platform/geometry/geometry.h"
#include "platform/system/ui_string.h"

// "dest='l,t,r,b'"
UiString DestModifier(const platform::Rect& dest);
// "source='l,t,r,b'"
UiString SourceModifier(const platform::Rect& source);
// "dest='l,t,r,b' source='l,t,r,b'"
UiString DestSourceModifier(const platform::Rect& dest, const platform::Rect& source);
