// The whole render of a document, as the command runs it, with its switches taken from the
// first byte and a small skin around it: a folder or an in-memory zip holding images, a
// font.xml, a language file and a layout to include. Parts of the input after the document,
// each behind a "\n@@\n" line, replace the included layout, font.xml and the language file
// of the folder skin.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/render_command.h"
#include "paint/image_pixel_budget.h"
#include "paint/paint_manager.h"
#include "platform/geometry/paint_budget.h"
#include "render/font_table.h"
#include "render/render_document.h"
#include "skin/skin_location.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/support/gif_file.h"
#include "tests/support/png_file.h"
#include "tests/support/temp_folder.h"
#include "uiextension/views/extension_registry.h"

namespace {

constexpr int32_t kMaxFuzzPictureSide = 2048;
constexpr std::string_view kPartSeparator = "\n@@\n";
constexpr std::array<const char*, 6> kButtonStates = {"normal", "hover", "push", "disable", "select", "none"};
constexpr std::array<const char*, 4> kDpis = {"96", "120", "144", "192"};

// What each replaceable file holds when the input does not replace it.
struct SkinFile {
  const char* name;
  const char* standard;
};
constexpr std::array<SkinFile, 3> kReplaceable = {{
    {"include.xml", "<Window><HorizontalLayout><Label text=\"included\" textcolor=\"#FF102030\"/>"
                    "<Button bkimage=\"img/a.png\" text=\"b\"/></HorizontalLayout></Window>"},
    {"font.xml", "<Fonts><Font id=\"0\" name=\"Arial\" size=\"12\" default=\"true\"/>"
                 "<Font id=\"1\" name=\"Tahoma\" size=\"16\" bold=\"true\"/></Fonts>"},
    {"language/fz.xml", "<Language><Text id=\"hello\" value=\"fuzz &amp; words\"/></Language>"},
}};

constexpr std::string_view kWarmUpDocument =
    "<Window size=\"60,30\"><VerticalLayout><Label text=\"<b>warm</b> up\" showhtml=\"true\"/>"
    "<Text text=\"text\"/></VerticalLayout></Window>";

std::string SvgDocument() {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\">"
         "<circle cx=\"8\" cy=\"8\" r=\"6\" fill=\"#3060C0\"/></svg>";
}

// The fixed skin: images in a folder and the same files, with the standard replaceable
// ones, in a zip held in memory.
struct FuzzSkin {
  TempFolder folder;
  std::string zip_bytes;

  FuzzSkin() {
    const std::string png = PngFrom(8, 8, [](int x, int y) { return (x + y) % 2 ? 0xFFC03020u : 0x8020A040u; });
    const std::string gif = GifOf(6, 4, {{0x30A050, 10}, {0xA03050, 10}});
    folder.Write("img/a.png", png);
    folder.Write("img/b.gif", gif);
    folder.Write("img/c.svg", SvgDocument());
    const auto zip_path = folder.Path() / "skin.zip";
    WriteZip(zip_path, {{"img/a.png", png},
                        {"img/b.gif", gif},
                        {"img/c.svg", SvgDocument()},
                        {kReplaceable[0].name, kReplaceable[0].standard},
                        {kReplaceable[1].name, kReplaceable[1].standard},
                        {kReplaceable[2].name, kReplaceable[2].standard}});
    std::ifstream in(zip_path, std::ios::binary);
    zip_bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
};

// Made once; its folder goes when the process ends normally.
FuzzSkin* skin = nullptr;

void UseFolderSkin(std::string_view& rest) {
  for (const SkinFile& file : kReplaceable) {
    const std::string_view part = rest.empty() ? std::string_view(file.standard) : TakePart(rest, kPartSeparator);
    skin->folder.Write(file.name, part);
  }
  SkinLocation::Instance().Reset();
  CPaintManagerUI::SetSkinFolder(platform::Utf8ToUi(skin->folder.Path().string()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static FuzzSkin the_skin;
  skin = &the_skin;
  // Pictures and images as large as the limits allow only cost time and memory here: every
  // painting path is reached by small ones.
  SetPictureSideLimitForTesting(kMaxFuzzPictureSide);
  ImagePixelReservation::SetMaxTotalPixelsForTesting(int64_t{4} * kMaxFuzzPictureSide * kMaxFuzzPictureSide);
  // The largest fuzz picture painted over sixteen times: an input that paints more (blurs of
  // the largest sigma under thousands of controls) stops there instead of running for minutes.
  platform::PaintBudget::SetUnitsForTesting(int64_t{16} * kMaxFuzzPictureSide * kMaxFuzzPictureSide);
  RegisterRenderCommandControls();
  // The font machinery's caches are made once for the process; made here, they are not
  // taken for a leak of the first input that draws text.
  SkinLocation::Instance().Reset();
  (void)RenderInput(std::string(kWarmUpDocument), RenderOptions{});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const uint8_t switches = TakeByte(bytes);
  const std::string_view document = TakePart(bytes, kPartSeparator);

  if (switches & 0x40) {
    SkinLocation::Instance().Reset();
    SkinLocation::Instance().SetZipMemory(skin->zip_bytes, u"");
  } else {
    UseFolderSkin(bytes);
  }
  FontTable::Instance().Clear();  // font.xml is read again for each document

  const std::vector<std::string> argv = {
      "layout-render",
      std::string("--button_state=") + kButtonStates[switches % kButtonStates.size()],
      std::string("--dpi=") + kDpis[(switches >> 3) & 3],
      std::string("--language=") + ((switches & 0x80) ? "fz" : "none"),
  };
  RenderOptions options = RenderOptionsFromSwitches(CommandLine(argv));
  if (!(switches & 0x40)) options.skin_path = platform::Utf8ToUi(skin->folder.Path().string());
  (void)RenderInput(std::string(document), options);
  return 0;
}
