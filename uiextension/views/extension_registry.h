#pragma once
// Adds the extension layer's classes to the control factory, in their start-up order.
// Names registered before keep their first function.

void RegisterExtensionControls();

// What the render command registers at start-up, in its order: the round button, the
// extension layer's classes, then the remaining custom control.
void RegisterRenderCommandControls();
