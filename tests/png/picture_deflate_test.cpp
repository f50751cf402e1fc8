#include "png/picture_deflate.h"

#include <gtest/gtest.h>
#include <libdeflate.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "png/deflate_join.h"
#include "png/row_filter.h"
#include "tests/support/deflate_walk.h"
#include "tests/support/raw_inflate.h"
#include "tests/support/rendered_layout.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Into a buffer of exactly the bound: a stream that needs more fails the round trip.
Bytes Deflate(const Bytes& input) {
  Bytes stream(PictureDeflateBound(input.size()));
  stream.resize(DeflatePicture(input, stream));
  return stream;
}

Bytes Noise(size_t size, uint32_t seed) {
  Bytes bytes(size);
  for (uint8_t& byte : bytes) byte = static_cast<uint8_t>((seed = seed * 1103515245u + 12345u) >> 24);
  return bytes;
}

// A unit of noise bytes followed by zeros up to period bytes, repeated to size: the noise
// matches only the copy one period back.
Bytes Repeating(size_t period, size_t noise, size_t size) {
  Bytes unit = Noise(noise, static_cast<uint32_t>(period));
  unit.resize(period);
  Bytes bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = unit[i % period];
  return bytes;
}

// At most this much larger than the input: stored, with a few bytes of framing per block.
size_t Stored(size_t size) { return size + size / 2000 + 8; }

// Little-endian 16-bit counts: no four bytes repeat, so every byte is a literal symbol, and
// a size of a power of two ends the input where a block of that many symbols ends.
Bytes Counting(size_t size) {
  Bytes bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i % 2 ? i / 2 >> 8 : i / 2);
  return bytes;
}

// A small rendered dashboard (gradient, text, borders), filtered as the encoder does.
Bytes FilteredPicture() {
  const RenderedLayout layout(
      u"<Window size=\"320,200\"><Font id=\"0\" name=\"Arial\" size=\"14\" default=\"true\"/>"
      u"<VerticalLayout bkcolor=\"#FFF3F4F6\">"
      u"<HorizontalLayout height=\"40\" gradient=\"ver\" bkcolor=\"#FF1F2937\" bkcolor2=\"#FF4B5563\">"
      u"<Label text=\"Dashboard\" textcolor=\"#FFFFFFFF\"/></HorizontalLayout>"
      u"<HorizontalLayout inset=\"10,10,10,10\" childpadding=\"10\">"
      u"<Label text=\"Revenue 12,480\" bkcolor=\"#FFFFFFFF\" bordercolor=\"#FFD1D5DB\" bordersize=\"1\" borderround=\"8,8\"/>"
      u"<Label text=\"Orders 311\" bkcolor=\"#FFFFFFFF\" bordercolor=\"#FFD1D5DB\" bordersize=\"1\" borderround=\"8,8\"/>"
      u"</HorizontalLayout></VerticalLayout></Window>",
      320, 200);
  const platform::Bitmap& pixels = layout.Pixels();
  const auto row_length = static_cast<size_t>(pixels.Width()) * 4;
  Bytes filtered((row_length + 1) * static_cast<size_t>(pixels.Height()));
  for (int y = 0; y < pixels.Height(); ++y) {
    const uint8_t* row = pixels.Pixels() + static_cast<ptrdiff_t>(y) * pixels.RowBytes();
    const std::span<const uint8_t> above = y == 0 ? std::span<const uint8_t>() : std::span(row - pixels.RowBytes(), row_length);
    FilterRow({row, row_length}, above, std::span(filtered).subspan(static_cast<size_t>(y) * (row_length + 1)));
  }
  return filtered;
}

size_t LibdeflateSize(const Bytes& input, int level) {
  libdeflate_compressor* compressor = libdeflate_alloc_compressor(level);
  Bytes stream(libdeflate_deflate_compress_bound(compressor, input.size()));
  const size_t size = libdeflate_deflate_compress(compressor, input.data(), input.size(), stream.data(), stream.size());
  libdeflate_free_compressor(compressor);
  return size;
}

struct RoundTripCase {
  const char* name;
  std::function<Bytes()> input;
  // The largest stream that shows the matches were found (or, for noise, that it was stored).
  size_t most_bytes;
};

const RoundTripCase kRoundTrips[] = {
    {"empty", [] { return Bytes{}; }, 2},
    {"one_byte", [] { return Bytes{0x7F}; }, 3},
    {"run_longer_than_a_match", [] { return Bytes(300, 0); }, 8},
    {"run_longer_than_the_window", [] { return Bytes(100'000, 0x40); }, 150},
    {"repeats_at_distance_1", [] { return Repeating(1, 1, 5000); }, 30},
    {"repeats_one_pixel_back", [] { return Repeating(4, 4, 5000); }, 40},
    {"repeats_one_row_back", [] { return Repeating(4801, 4801, 40'000); }, 4801 + 800},
    {"repeats_at_the_window_size", [] { return Repeating(32'768, 4096, 100'000); }, 4096 + 500},
    // Just out of reach: no distance code says 32,769, and a stream that tried would not
    // inflate; each copy of the noise costs its size again.
    {"repeats_beyond_the_window", [] { return Repeating(32'769, 4096, 100'000); }, 4 * 4096 + 500},
    {"noise", [] { return Noise(200'000, 1); }, Stored(200'000)},
    // The run is nearly free; the noise shares a block with it, coded, at a little over 8 bits a byte.
    {"noise_then_a_run", [] { Bytes b = Noise(70'000, 2); b.resize(140'000, 0); return b; }, Stored(70'000) + 400},
    {"literals_filling_one_block_less_one", [] { return Counting(16'383); }, 16'383},
    {"literals_filling_one_block", [] { return Counting(16'384); }, 16'384},
    {"literals_filling_one_block_and_one", [] { return Counting(16'385); }, 16'385},
    {"literals_filling_four_blocks", [] { return Counting(65'536); }, 65'536},
    {"picture", FilteredPicture, 0},
};

class PictureDeflateRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(PictureDeflateRoundTrip, InflatesToTheInput) {
  const Bytes input = GetParam().input();
  const Bytes stream = Deflate(input);
  ASSERT_FALSE(stream.empty()) << "a stream always holds at least its final block";
  const auto inflated = InflateWithZlib(stream, input.size());
  ASSERT_TRUE(inflated) << "zlib refuses the stream";
  EXPECT_TRUE(*inflated == input);
  const auto shape = WalkDeflateStream(stream);
  ASSERT_TRUE(shape);
  EXPECT_EQ((shape->end_bit + 7) / 8, stream.size()) << "nothing after the final block";
  // The shape the compressor reports is the one a walk through the stream finds.
  Bytes again(PictureDeflateBound(input.size()));
  DeflateStreamShape reported{1, 1};
  again.resize(DeflatePicture(input, again, &reported));
  EXPECT_EQ(again, stream);
  EXPECT_EQ(reported.final_block_bit, shape->final_block_bit);
  EXPECT_EQ(reported.end_bit, shape->end_bit);
  // The picture has no fixed expectation: it must stay close to a thorough compressor's.
  const size_t most_bytes = GetParam().most_bytes ? GetParam().most_bytes : LibdeflateSize(input, 6) * 11 / 10;
  EXPECT_LE(stream.size(), most_bytes);
}

INSTANTIATE_TEST_SUITE_P(Inputs, PictureDeflateRoundTrip, testing::ValuesIn(kRoundTrips),
                         [](const testing::TestParamInfo<RoundTripCase>& info) { return std::string(info.param.name); });

TEST(PictureDeflate, StreamsJoinIntoOne) {
  const std::vector<Bytes> parts = {Counting(1000), Bytes{}, Noise(70'000, 4), FilteredPicture(), Bytes(40'000, 0), Bytes{9}};
  DeflateJoin join;
  Bytes expected;
  for (size_t i = 0; i < parts.size(); ++i) {
    const Bytes stream = Deflate(parts[i]);
    if (i + 1 < parts.size()) {
      ASSERT_TRUE(AppendWalkedPart(join, stream)) << "part " << i;
    } else {
      join.AppendLast(stream);
    }
    expected.insert(expected.end(), parts[i].begin(), parts[i].end());
  }
  const auto inflated = InflateWithZlib(std::move(join).Take(), expected.size());
  ASSERT_TRUE(inflated) << "zlib refuses the joined stream";
  EXPECT_TRUE(*inflated == expected);
}

TEST(PictureDeflate, TooSmallOutputFailsWithinIt) {
  constexpr uint8_t kGuard = 0xA5;
  for (const Bytes& input : {Bytes{}, Counting(3000), Noise(70'000, 5), FilteredPicture()}) {
    const Bytes stream = Deflate(input);
    ASSERT_FALSE(stream.empty());
    // Every size short of the stream's, at the ends and through the middle.
    for (size_t room = 0; room < stream.size(); room += room < 16 || stream.size() - room < 16 ? 1 : 97) {
      Bytes out(room + 64, kGuard);
      EXPECT_EQ(DeflatePicture(input, std::span(out).first(room)), 0u) << room << " of " << stream.size();
      EXPECT_TRUE(std::all_of(out.begin() + static_cast<ptrdiff_t>(room), out.end(), [](uint8_t b) { return b == kGuard; }))
          << "written past " << room << " bytes";
    }
    Bytes exact(stream.size());
    EXPECT_EQ(DeflatePicture(input, exact), stream.size());
    EXPECT_TRUE(exact == stream);
  }
}

}  // namespace
