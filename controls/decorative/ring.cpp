/*
 * A label that keeps its own image descriptor under the background image attribute. It loads that
 * image on the first paint and draws its first frame stretched over the whole control rectangle at
 * full opacity.
 */
#include "controls/decorative/ring.h"

#include "platform/graphics/device_context.h"

CRingUI::CRingUI() = default;
CRingUI::~CRingUI() = default;

void* CRingUI::AsInterface(UiStringView name) {
  if (name == u"Ring") return this;
  return CLabelUI::AsInterface(name);
}

void CRingUI::SetAttribute(UiStringView name, UiStringView value) {
  // Only this spelling. Any other reaches the control's background image, which this
  // layer never draws.
  if (name == u"bkimage") {
    image_descriptor_ = value;
    // Dropping the loaded image makes the next paint load it again from the new descriptor.
    image_.reset();
    Invalidate();
    return;
  }
  CLabelUI::SetAttribute(name, value);
}

void CRingUI::PaintBackgroundImage(platform::DeviceContext& dc) {
  // An empty descriptor loads nothing, so the step draws nothing.
  if (!image_ && !image_descriptor_.empty()) image_ = AcquireImageObject(image_descriptor_);
  if (!image_) return;
  const LoadedImage& frame = *image_->first_frame;
  dc.BlendBitmap(*frame.bitmap, {0, 0, frame.width, frame.height}, item_, 255);
}
