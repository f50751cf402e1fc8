#pragma once
// Adds the extension layer's classes to the control factory, in their start-up order.
// Names registered before keep their first function.

void RegisterExtensionControls();
