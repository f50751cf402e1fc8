#pragma once
// One served render as it crosses between the server and its render processes: what is asked
// and what came of it, encoded as CBOR so that the picture's bytes travel as they are.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/text/font_description.h"

struct RenderAsk {
  uint32_t button_state = 0;
  int32_t dpi = 96;
  std::string language;
  std::string document;
};

struct RenderAnswer {
  enum class Outcome {
    kRendered,
    kRefused,  // the render's own verdict on the document (it does not parse, it is empty)
    kFailed,   // the render crashed, ran out of time or memory, or never answered
    kCancelled,  // stopped before its end: nobody waited for it any more
  };
  Outcome outcome = Outcome::kFailed;
  std::string message;  // why, when not rendered
  std::string png;
  std::string tree_json;
  std::vector<std::string> warnings;
  size_t unshown_warnings = 0;
  // The fonts the render asked for, for the zygote to warm for the renders after it.
  std::vector<platform::FontDescription> fonts;
};

std::string EncodeAsk(const RenderAsk& ask);
std::optional<RenderAsk> DecodeAsk(const std::string& bytes);
std::string EncodeAnswer(const RenderAnswer& answer);
std::optional<RenderAnswer> DecodeAnswer(const std::string& bytes);
std::string EncodeFonts(const std::vector<platform::FontDescription>& fonts);
std::vector<platform::FontDescription> DecodeFonts(const std::string& bytes);
