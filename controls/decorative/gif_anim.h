#pragma once
// CGifAnimUI: an animated picture. A render shows its first frame stretched to the control
// and nothing else (no background, border or text); no timer ever advances the frames.

#include <cstdint>
#include <memory>

#include "controls/control.h"
#include "paint/animated_image.h"

class CGifAnimUI : public CControlUI {
 public:
  CGifAnimUI();
  ~CGifAnimUI() override;

  UiString GetClassText() const override { return u"GifAnimUI"; }
  void* AsInterface(UiStringView name) override;
  void SetAttribute(UiStringView name, UiStringView value) override;
  // Decodes the image; with auto size the control takes the image's size.
  void InitSelf() override;
  bool PaintContent(platform::DeviceContext& dc, const platform::Rect& dirty, CControlUI* stop) override;

  // The picture's descriptor (the bkimage attribute); setting it drops the decoded image.
  const UiString& GetImageDescriptor() const { return image_descriptor_; }
  void SetImageDescriptor(UiStringView image);
  bool IsAutoPlay() const { return auto_play_; }
  bool IsAutoSize() const { return auto_size_; }
  // 0 until an image is decoded.
  int32_t GetFrameCount() const { return image_ ? image_->frame_count : 0; }
  int32_t GetCurrentFrame() const { return current_frame_; }
  // None until decoded, or when the image cannot be had.
  const AnimatedImage* GetImage() const { return image_.get(); }

 private:
  void Decode();

  UiString image_descriptor_;
  std::shared_ptr<const AnimatedImage> image_;
  int32_t current_frame_ = 0;
  bool auto_play_ = true;
  bool auto_size_ = false;
};
