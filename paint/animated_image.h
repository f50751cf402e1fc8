#pragma once
// Images that may hold several frames, for the controls that show a picture of their own
// (animated picture, ring): the first frame decoded, with the frame count and the delays
// that an animation would use. A render never advances past the first frame.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "paint/loaded_image.h"
#include "platform/system/ui_string.h"

struct AnimatedImage {
  std::unique_ptr<LoadedImage> first_frame;
  int32_t frame_count = 1;
  // One per frame, in hundredths of a second; empty for single-frame formats.
  std::vector<int32_t> frame_delays;
};

struct GifFrames {
  int32_t count = 0;
  std::vector<int32_t> delays;  // hundredths of a second
};

// Walks a GIF's blocks without decoding them and counts the frames whose data is complete;
// a truncated tail ends the walk. None when the bytes are not a GIF. At most kMaxGifFrames
// frames are counted.
inline constexpr int32_t kMaxGifFrames = 65536;
std::optional<GifFrames> ScanGifFrames(std::string_view bytes);

// The image named by the file part of an image descriptor (parsed without a window, so no
// DPI variant and no alias), read from the skin folder, the skin zip or a plain path. None
// when it cannot be read or its first frame does not decode.
std::unique_ptr<AnimatedImage> LoadImageObject(UiStringView descriptor);

// LoadImageObject shared: while any holder keeps an image, the same file (in the same skin
// location) is not decoded again, so any number of controls showing it cost one image.
// Failures are not remembered.
std::shared_ptr<const AnimatedImage> AcquireImageObject(UiStringView descriptor);
