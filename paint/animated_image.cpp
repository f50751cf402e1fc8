/*
 * Counts a GIF's frames and delays by walking its block structure, and loads skin images with that
 * frame information. Loaded images are shared through a cache of weak references. ScanGifFrames
 * drives a GifReader, which only moves forward and whose reads fail at the end of the bytes, so a
 * truncated file ends the walk with the frames counted so far. LoadImageObject decodes the image
 * and adds the GIF counts when a frame was found. AcquireImageObject keys its cache by skin
 * location and image name, and calls LoadImageObject on a miss.
 */
#include "paint/animated_image.h"

#include <unordered_map>

#include "paint/image_draw_spec.h"
#include "paint/image_loader.h"
#include "skin/skin_location.h"

namespace {

constexpr uint8_t kExtensionIntroducer = 0x21;
constexpr uint8_t kImageSeparator = 0x2C;
constexpr uint8_t kTrailer = 0x3B;
constexpr uint8_t kGraphicControlLabel = 0xF9;
constexpr size_t kHeaderSize = 6;
constexpr size_t kScreenDescriptorSize = 7;
constexpr size_t kImageDescriptorSize = 9;

// Reads a GIF byte by byte; every read past the end fails and leaves the position there.
class GifReader {
 public:
  explicit GifReader(std::string_view bytes) : bytes_(bytes) {}

  bool Skip(size_t count) {
    // Compared against the bytes left, so a huge count cannot overflow pos_ + count. pos_ never
    // passes the size, so the subtraction cannot wrap.
    if (count > bytes_.size() - pos_) return false;
    pos_ += count;
    return true;
  }
  std::optional<uint8_t> Byte() {
    if (pos_ >= bytes_.size()) return std::nullopt;
    return static_cast<uint8_t>(bytes_[pos_++]);
  }
  // Looks ahead without moving. Past the end it yields 0 rather than failing, so callers rely on a
  // following Skip or SkipSubBlocks to catch truncation.
  uint8_t Peek(size_t offset) const {
    return pos_ + offset < bytes_.size() ? static_cast<uint8_t>(bytes_[pos_ + offset]) : 0;
  }
  // A colour table follows when the packed field's top bit is set.
  bool SkipColorTable(uint8_t packed) { return !(packed & 0x80) || Skip(3u << ((packed & 7) + 1)); }
  // Data sub-blocks up to their empty terminator.
  bool SkipSubBlocks() {
    // Each sub-block is a size byte and that many bytes; a size of 0 ends the run. A missing size
    // byte or short data fails.
    for (;;) {
      const auto size = Byte();
      if (!size) return false;
      if (*size == 0) return true;
      if (!Skip(*size)) return false;
    }
  }

 private:
  std::string_view bytes_;
  size_t pos_ = 0;
};

bool IsGif(std::string_view bytes) {
  return bytes.size() >= kHeaderSize && (bytes.substr(0, kHeaderSize) == "GIF87a" || bytes.substr(0, kHeaderSize) == "GIF89a");
}

}  // namespace

std::optional<GifFrames> ScanGifFrames(std::string_view bytes) {
  if (!IsGif(bytes)) return std::nullopt;
  GifFrames frames;
  GifReader reader(bytes);
  if (!reader.Skip(kHeaderSize)) return frames;
  const uint8_t screen_packed = reader.Peek(4);
  // Peek(4) is the screen descriptor's packed byte, after width and height. For example, 0x87 has
  // the top bit set and size bits 7, so 3 << 8 = 768 bytes of colour table are skipped.
  if (!reader.Skip(kScreenDescriptorSize) || !reader.SkipColorTable(screen_packed)) return frames;
  // A delay applies only to the next image and is reset after it, so an image with no graphic
  // control block gets 0.
  int32_t pending_delay = 0;
  while (frames.count < kMaxGifFrames) {
    const auto introducer = reader.Byte();
    if (!introducer || *introducer == kTrailer) break;
    if (*introducer == kExtensionIntroducer) {
      const auto label = reader.Byte();
      if (!label) break;
      // A graphic control block: size 4, packed fields, then the delay, little-endian.
      if (*label == kGraphicControlLabel && reader.Peek(0) == 4) pending_delay = reader.Peek(2) | reader.Peek(3) << 8;
      if (!reader.SkipSubBlocks()) break;
    } else if (*introducer == kImageSeparator) {
      // Offset 8 is the packed byte, the last of the nine descriptor bytes after the separator.
      const uint8_t image_packed = reader.Peek(kImageDescriptorSize - 1);
      // The colour table, the code size byte and the image data.
      if (!reader.Skip(kImageDescriptorSize) || !reader.SkipColorTable(image_packed) || !reader.Skip(1) ||
          !reader.SkipSubBlocks()) {
        break;
      }
      // Counted only after all its sub-blocks were found, so a cut-off frame is left out.
      ++frames.count;
      frames.delays.push_back(pending_delay);
      pending_delay = 0;
    } else {
      // An unknown introducer ends the walk but keeps the frames counted so far.
      break;
    }
  }
  return frames;
}

std::unique_ptr<AnimatedImage> LoadImageObject(UiStringView descriptor) {
  const ImageDrawSpec spec = ParseDrawSpec(descriptor, {}, nullptr);
  if (spec.image_name.empty()) return nullptr;
  const auto bytes = ReadSkinBytes(spec.image_name, "image");
  if (!bytes) return nullptr;
  auto image = std::make_unique<AnimatedImage>();
  image->first_frame = DecodeImageBytes(*bytes, 0);
  if (!image->first_frame) {
    ReportUndecodable("image", spec.image_name);
    return nullptr;
  }
  // A non-GIF or a GIF with no complete frame keeps the defaults: one frame and no delays.
  if (auto frames = ScanGifFrames(*bytes); frames && frames->count > 0) {
    image->frame_count = frames->count;
    image->frame_delays = std::move(frames->delays);
  }
  return image;
}

std::shared_ptr<const AnimatedImage> AcquireImageObject(UiStringView descriptor) {
  // Weak references do not keep images alive. An entry whose image was released stays until its
  // key is requested again, then it is reloaded or erased.
  static std::unordered_map<UiString, std::weak_ptr<const AnimatedImage>> held;
  const ImageDrawSpec spec = ParseDrawSpec(descriptor, {}, nullptr);
  const SkinLocation& skin = SkinLocation::Instance();
  // The key holds only the image name from the descriptor, so descriptors that differ in other
  // settings share one image. Including the skin folder and zip keeps the same name in another
  // skin separate.
  const UiString key = skin.Folder() + u'\n' + skin.ZipName() + u'\n' + spec.image_name;
  // operator[] inserts an empty entry on a miss; the entry is erased below if the load fails.
  if (auto image = held[key].lock()) return image;
  std::shared_ptr<const AnimatedImage> image = LoadImageObject(descriptor);
  if (image) {
    held[key] = image;
  } else {
    held.erase(key);
  }
  return image;
}
