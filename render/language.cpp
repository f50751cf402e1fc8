#include "render/language.h"

#include <string>

#include "platform/files/file_system.h"
#include "platform/system/warning_sink.h"
#include "skin/resource_index.h"

namespace {

struct LanguageCharset {
  std::u16string_view code;
  int32_t charset;
};

constexpr LanguageCharset kCharsets[] = {
    {u"arabic", 178}, {u"fr", 238}, {u"de", 238}, {u"it", 238}, {u"ja", 128}, {u"ru", 204},
};

// Language files are small; anything larger is not a language file.
constexpr size_t kMaxLanguageFileSize = 4194304;

}  // namespace

int32_t CharsetForLanguage(UiStringView code) {
  for (const auto& entry : kCharsets) {
    if (code == entry.code) return entry.charset;
  }
  return CResourceIndex::kDefaultCharset;
}

void ApplyLanguage(UiStringView code) {
  CResourceIndex& index = CResourceIndex::GetInstance();
  index.ResetTextTable();
  index.SetLanguage(code);

  const UiString relative = u"language\\" + UiString(code) + u".xml";
  const UiString beside_program = platform::Utf8ToUi(platform::ExecutableFolder()) + relative;
  std::string bytes;
  const auto status = platform::ReadWholeFile(beside_program, kMaxLanguageFileSize, bytes);
  bool loaded = false;
  if (status == platform::FileReadStatus::kNotAFile) {
    platform::ReportNotAFile(beside_program);
  } else if (status == platform::FileReadStatus::kOpenFailed) {
    loaded = index.LoadTextTable(relative);  // no file beside the program: the skin's
  } else if (status == platform::FileReadStatus::kOk) {
    // Read as text: a byte-order mark stays and then makes the text a file name that loads nothing.
    loaded = index.LoadTextTable(platform::Utf8ToUi(bytes));
  }
  if (!loaded) {
    platform::WarningSink::Report(platform::WarningCode::kMissingLanguageFile, [&] {
      return "language file " + platform::Quoted(relative) + " not loaded (beside the program or in the skin)";
    });
  }
  index.SetCharset(CharsetForLanguage(code));
}
