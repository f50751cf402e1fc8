/*
 * Benchmarks PNG encoding of one rendered reference scene, and its stages one at a time:
 * whole-picture encoding on the caller and on workers, row filtering, deflating filtered pieces
 * against libdeflate, the stb_image_write encoder, the red–blue swap, and the full render.
 * ReferencePicture renders the scene once into a function-local static bitmap that the encoding
 * benchmarks share. ReferencePieces likewise filters that picture both ways once and keeps the
 * results. That setup cost therefore lands before the timed loop of whichever benchmark first
 * needs it.
 */
#include <benchmark/benchmark.h>
#include <libdeflate.h>
#include <stb_image_write.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "app/render_command.h"
#include "controls/control.h"
#include "platform/graphics/bitmap.h"
#include "platform/system/ui_string.h"
#include "png/picture_deflate.h"
#include "png/png_encoder.h"
#include "png/row_filter.h"
#include "render/main_window.h"
#include "uiextension/views/extension_registry.h"

namespace {

// The scene's cards and buttons are extended controls, registered as the render command does.
std::string ReferenceSceneMarkup() {
  // A static local is initialised only on the first call, so the comma expression registers the
  // extension controls once per process and later calls skip it.
  static const bool registered = (RegisterExtensionControls(), true);
  (void)registered;
  // The path joins the build-provided directory macro to the file name by string-literal
  // concatenation.
  std::ifstream file(LAYOUT_RENDER_BENCH_LAYOUTS "/reference_scene.xml");
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The reference scene's 1200 × 800 picture in RGBA order, as the render command hands it to
// the encoder.
const platform::Bitmap& ReferencePicture() {
  static const std::unique_ptr<platform::Bitmap> picture = [] {
    MainWindow window(platform::Utf8ToUi(ReferenceSceneMarkup()), {});
    window.Create();
    CControlUI* root = window.GetRoot();
    // Giving the root the full picture size makes the rendered bitmap 1200 × 800.
    root->SetPosition({0, 0, 1200, 800}, true);
    auto bitmap = root->GetManager()->RenderControlToBitmap(root);
    // Swaps red and blue in place so the pixels are in the RGBA order the encoders below are
    // given.
    SwapRedAndBlue(bitmap->Pixels(), bitmap->Width(), bitmap->Height(), bitmap->RowBytes());
    return bitmap;
  }();
  return *picture;
}

void BM_EncodeReferenceScene(benchmark::State& state) {
  const platform::Bitmap& picture = ReferencePicture();
  size_t bytes = 0;
  for (auto _ : state) {
    // Only the last iteration's size survives, and it is reported as png_bytes after the loop.
    bytes = EncodePng(picture.Pixels(), picture.Width(), picture.Height(), picture.RowBytes()).size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["png_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeReferenceScene)->Unit(benchmark::kMillisecond)->UseRealTime();

// Real time: the pieces are compressed on the given number of workers besides the caller.
void BM_EncodeReferenceSceneOnWorkers(benchmark::State& state) {
  const platform::Bitmap& picture = ReferencePicture();
  const auto workers = static_cast<int>(state.range(0));
  size_t bytes = 0;
  for (auto _ : state) {
    // With 0 workers, the caller compresses every piece itself, as the comment above implies.
    bytes = EncodePngInPieces({picture.Pixels(), picture.Width(), picture.Height(), picture.RowBytes(), PixelOrder::kRgba},
                              0, workers)
                .size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["png_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeReferenceSceneOnWorkers)->ArgName("workers")->Arg(0)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// The reference picture's rows filtered as the encoder's rows are, every one "up" or each
// the better of "sub" and "up", cut into the encoder's pieces of whole rows within 256 KiB.
struct FilteredPieces {
  std::vector<uint8_t> bytes;
  size_t piece_bytes = 0;
};

const FilteredPieces& ReferencePieces(bool choose_filters) {
  static const auto filter = [](bool choose) {
    const platform::Bitmap& picture = ReferencePicture();
    const auto row_length = static_cast<size_t>(picture.Width()) * 4;
    FilteredPieces pieces;
    pieces.bytes.resize((row_length + 1) * static_cast<size_t>(picture.Height()));
    // Rounds 256 KiB down to whole filtered rows. A row is 1200 × 4 + 1 = 4801 bytes, so 262144 /
    // 4801 = 54 rows, or 259254 bytes per piece.
    pieces.piece_bytes = (size_t{256} << 10) / (row_length + 1) * (row_length + 1);
    for (int y = 0; y < picture.Height(); ++y) {
      const uint8_t* row = picture.Pixels() + static_cast<ptrdiff_t>(y) * picture.RowBytes();
      // An empty span marks the first row, which has no row above; the hand-written "up" path
      // subtracts zero for it.
      const std::span<const uint8_t> above = y == 0 ? std::span<const uint8_t>() : std::span(row - picture.RowBytes(), row_length);
      uint8_t* out = pieces.bytes.data() + static_cast<size_t>(y) * (row_length + 1);
      if (choose) {
        FilterRow({row, row_length}, above, {out, row_length + 1});
      } else {
        // Filter type 2 is PNG's "up": each byte minus the byte directly above it, wrapping modulo
        // 256.
        out[0] = 2;
        for (size_t i = 0; i < row_length; ++i) out[1 + i] = static_cast<uint8_t>(row[i] - (above.empty() ? 0 : above[i]));
      }
    }
    return pieces;
  };
  // Both variants are built on the first call, whichever one is asked for, and are kept for the
  // rest of the process.
  static const FilteredPieces up = filter(false), chosen = filter(true);
  return choose_filters ? chosen : up;
}

// Single-threaded: every piece of the picture deflated by the compressor, and the total size.
template <typename Compress>
void DeflatePieces(benchmark::State& state, size_t bound, Compress compress) {
  const FilteredPieces& pieces = ReferencePieces(state.range(0) != 0);
  // One output buffer is reused for every piece. Its bound comes from the full piece size, and no
  // piece exceeds that size.
  std::vector<uint8_t> stream(bound);
  size_t total = 0;
  for (auto _ : state) {
    total = 0;
    // Each piece is compressed on its own, and the last one is shorter when the rows do not divide
    // evenly. Here 800 rows give 14 pieces of 54 rows and one of 44.
    for (size_t at = 0; at < pieces.bytes.size(); at += pieces.piece_bytes) {
      const std::span<const uint8_t> piece(pieces.bytes.data() + at, std::min(pieces.piece_bytes, pieces.bytes.size() - at));
      total += compress(piece, std::span(stream));
    }
    benchmark::DoNotOptimize(total);
  }
  state.counters["deflated_bytes"] = static_cast<double>(total);
  // Throughput counts the filtered input bytes, filter-type bytes included, not the compressed
  // output.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * pieces.bytes.size()));
}

void BM_PictureDeflateReferenceScene(benchmark::State& state) {
  // The bound uses the "up" pieces' size, which is the same for both variants because it depends
  // only on row length.
  DeflatePieces(state, PictureDeflateBound(ReferencePieces(false).piece_bytes),
                [](std::span<const uint8_t> piece, std::span<uint8_t> out) { return DeflatePicture(piece, out); });
}
BENCHMARK(BM_PictureDeflateReferenceScene)->ArgName("chosen_filters")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same pieces through libdeflate at the level given, for comparison in one run.
void BM_LibdeflateReferenceScene(benchmark::State& state) {
  // range(1) is the level, 2 or 6 from ArgsProduct, while range(0) selects the filter variant
  // inside DeflatePieces.
  libdeflate_compressor* compressor = libdeflate_alloc_compressor(static_cast<int>(state.range(1)));
  const size_t bound = libdeflate_deflate_compress_bound(compressor, ReferencePieces(false).piece_bytes);
  DeflatePieces(state, bound, [compressor](std::span<const uint8_t> piece, std::span<uint8_t> out) {
    return libdeflate_deflate_compress(compressor, piece.data(), piece.size(), out.data(), out.size());
  });
  libdeflate_free_compressor(compressor);
}
BENCHMARK(BM_LibdeflateReferenceScene)
    ->ArgNames({"chosen_filters", "level"})
    ->ArgsProduct({{0, 1}, {2, 6}})
    ->Unit(benchmark::kMillisecond);

// Choosing each row's filter, over the whole picture.
void BM_FilterRowsReferenceScene(benchmark::State& state) {
  const platform::Bitmap& picture = ReferencePicture();
  const auto row_length = static_cast<size_t>(picture.Width()) * 4;
  std::vector<uint8_t> out(row_length + 1);
  for (auto _ : state) {
    for (int y = 0; y < picture.Height(); ++y) {
      const uint8_t* row = picture.Pixels() + static_cast<ptrdiff_t>(y) * picture.RowBytes();
      const std::span<const uint8_t> above = y == 0 ? std::span<const uint8_t>() : std::span(row - picture.RowBytes(), row_length);
      FilterRow({row, row_length}, above, out);
      // ClobberMemory makes each row's output count as written, because the same buffer is
      // overwritten row after row.
      benchmark::ClobberMemory();
    }
  }
}
BENCHMARK(BM_FilterRowsReferenceScene)->Unit(benchmark::kMicrosecond);

// The encoder the renderer used before, as the yardstick for the one above.
void BM_EncodeReferenceSceneWithStb(benchmark::State& state) {
  const platform::Bitmap& picture = ReferencePicture();
  size_t bytes = 0;
  for (auto _ : state) {
    std::string png;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
          // stb hands the PNG over in chunks, and each chunk is appended to the string passed as
          // context.
          static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
        },
        &png, picture.Width(), picture.Height(), 4, picture.Pixels(), picture.RowBytes());
    bytes = png.size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["png_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeReferenceSceneWithStb)->Unit(benchmark::kMillisecond);

void BM_SwapRedAndBlueReferenceScene(benchmark::State& state) {
  // Each iteration swaps the channels again, so the pixels alternate between the two orders. Their
  // values do not change the work done.
  platform::Bitmap picture(1200, 800);
  for (auto _ : state) {
    SwapRedAndBlue(picture.Pixels(), picture.Width(), picture.Height(), picture.RowBytes());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SwapRedAndBlueReferenceScene)->Unit(benchmark::kMicrosecond);

// The whole render in process: build, lay out, paint, encode, base64.
void BM_RenderReferenceScene(benchmark::State& state) {
  const std::string layout = ReferenceSceneMarkup();
  const RenderOptions options;
  for (auto _ : state) {
    // Each iteration runs the whole render from the markup text, so nothing built in one iteration
    // is reused by the next.
    const RenderOutcome outcome = RenderInput(layout, options);
    benchmark::DoNotOptimize(outcome.output.size());
  }
}
BENCHMARK(BM_RenderReferenceScene)->Unit(benchmark::kMillisecond);

}  // namespace
