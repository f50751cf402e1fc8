/*
 * Opens fonts and the decoder and zip libraries at first use, so later renders, or children forked
 * afterwards, find them ready.
 */
#include "render/warm_up.h"

#include "platform/decoders/jpeg_library.h"
#include "platform/decoders/stb_image_library.h"
#include "platform/decoders/svg_library.h"
#include "platform/files/host_address.h"
#include "platform/files/minizip_library.h"
#include "platform/text/font_setup.h"

void WarmUpRenderer() {
  platform::InitializeFonts();
  platform::StbImageLibrary().Get();
  platform::JpegLibrary().Get();
  platform::MinizipLibrary().Get();
  platform::SvgLibrary().Get();
  platform::LocalHostIPv4Address();
  // Comes last, after every step that may start font threads.
  platform::SettleFontThreads();
}
