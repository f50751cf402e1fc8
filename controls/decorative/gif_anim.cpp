/*
 * Keeps an image descriptor and decodes it on demand at InitSelf, or at the first paint that meets
 * the dirty area. Only the first frame is drawn, stretched over the item rectangle.
 */
#include "controls/decorative/gif_anim.h"

#include "platform/graphics/device_context.h"
#include "platform/system/number_text.h"

CGifAnimUI::CGifAnimUI() = default;
CGifAnimUI::~CGifAnimUI() = default;

void* CGifAnimUI::AsInterface(UiStringView name) {
  if (platform::EqualsIgnoreCase(name, u"GifAnim")) return this;
  return CControlUI::AsInterface(name);
}

void CGifAnimUI::SetImageDescriptor(UiStringView image) {
  // Setting the same descriptor does nothing. A new one drops the decoded image and rewinds the
  // frame, so the next Decode loads it afresh.
  if (image == image_descriptor_) return;
  image_descriptor_ = image;
  image_.reset();
  current_frame_ = 0;
  Invalidate();
}

void CGifAnimUI::SetAttribute(UiStringView name, UiStringView value) {
  if (platform::EqualsIgnoreCase(name, u"bkimage")) {
    SetImageDescriptor(value);
  } else if (platform::EqualsIgnoreCase(name, u"autoplay")) {
    auto_play_ = platform::ReadBool(value);
  } else if (platform::EqualsIgnoreCase(name, u"autosize")) {
    auto_size_ = platform::ReadBool(value);
  } else {
    CControlUI::SetAttribute(name, value);
  }
}

void CGifAnimUI::Decode() {
  // Returns early once decoded or when nothing is named. Auto size sets the fixed size to the
  // first frame's size only at the moment of decoding.
  if (image_ || image_descriptor_.empty()) return;
  image_ = AcquireImageObject(image_descriptor_);
  if (!image_ || !auto_size_) return;
  SetFixedWidth(image_->first_frame->width);
  SetFixedHeight(image_->first_frame->height);
}

void CGifAnimUI::InitSelf() { Decode(); }

bool CGifAnimUI::PaintContent(platform::DeviceContext& dc, const platform::Rect& dirty, CControlUI*) {
  // True even when skipped, so the caller goes on painting.
  if (item_.Intersect(dirty).IsEmpty()) return true;
  Decode();
  if (!image_) return true;
  const LoadedImage& frame = *image_->first_frame;
  dc.BlendBitmap(*frame.bitmap, {0, 0, frame.width, frame.height}, item_, 255);
  return true;
}
