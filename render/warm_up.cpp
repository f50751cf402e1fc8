#include "render/warm_up.h"

#include "platform/font_setup.h"
#include "platform/jpeg_library.h"
#include "platform/minizip_library.h"
#include "platform/stb_image_library.h"
#include "platform/svg_library.h"

void WarmUpRenderer() {
  platform::InitializeFonts();
  platform::StbImageLibrary().Get();
  platform::JpegLibrary().Get();
  platform::MinizipLibrary().Get();
  platform::SvgLibrary().Get();
  platform::SettleFontThreads();
}
