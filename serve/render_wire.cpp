/*
 * Encodes the asks, answers and font lists sent to and from render processes as CBOR maps through
 * nlohmann::json, and decodes them back. Every decoder first goes through FromCbor, which yields
 * nothing unless the bytes are one whole CBOR object. The ask and answer decoders then turn any
 * missing or mistyped key into an empty optional, while font lists drop unreadable entries one at
 * a time. Byte fields travel as CBOR byte strings, and each font is a six-value array whose order
 * FontsJson writes and FontsFrom reads.
 */
#include "serve/render_wire.h"

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

std::optional<Json> FromCbor(const std::string& bytes) {
  // strict=true rejects trailing bytes, and allow_exceptions=false turns bad input into a
  // discarded value instead of an exception.
  Json value = Json::from_cbor(bytes, true, false);
  if (value.is_discarded() || !value.is_object()) return std::nullopt;
  return value;
}

std::string ToCbor(const Json& value) {
  const std::vector<uint8_t> bytes = Json::to_cbor(value);
  return std::string(bytes.begin(), bytes.end());
}

// A CBOR byte string rather than a text string, so bytes that are not UTF-8 pass unchanged.
Json BinaryOf(const std::string& bytes) { return Json::binary({bytes.begin(), bytes.end()}); }

std::string Binary(const Json& value) {
  // get_binary throws a type error on a non-binary value; each caller catches Json::exception.
  const auto& bytes = value.get_binary();
  return std::string(bytes.begin(), bytes.end());
}

Json FontsJson(const std::vector<platform::FontDescription>& fonts) {
  Json list = Json::array();
  for (const platform::FontDescription& font : fonts) {
    // Positions 0 to 5: face as UTF-8, em size, weight, italic, underline, character set;
    // FontsFrom reads the same indices.
    list.push_back({platform::UiToUtf8(font.face), font.em_pixels, font.weight, font.italic, font.underline,
                    font.character_set});
  }
  return list;
}

// A font that does not read is left out: warming is only a cache.
std::vector<platform::FontDescription> FontsFrom(const Json& list) {
  std::vector<platform::FontDescription> fonts;
  if (!list.is_array()) return fonts;
  for (const Json& item : list) {
    try {
      // at() throws on a short array and get throws on a wrong type; either case skips only this
      // item.
      fonts.push_back({platform::Utf8ToUi(item.at(0).get<std::string>()), item.at(1).get<int32_t>(),
                       item.at(2).get<int32_t>(), item.at(3).get<bool>(), item.at(4).get<bool>(),
                       item.at(5).get<uint8_t>()});
    } catch (const Json::exception&) {
    }
  }
  return fonts;
}

}  // namespace

std::string EncodeFonts(const std::vector<platform::FontDescription>& fonts) {
  return ToCbor({{"fonts", FontsJson(fonts)}});
}

std::vector<platform::FontDescription> DecodeFonts(const std::string& bytes) {
  const auto value = FromCbor(bytes);
  // A bad map or a missing "fonts" key gives an empty list, never an error.
  return value && value->contains("fonts") ? FontsFrom(value->at("fonts")) : std::vector<platform::FontDescription>{};
}

std::string EncodeAsk(const RenderAsk& ask) {
  return ToCbor({{"state", ask.button_state},
                 {"dpi", ask.dpi},
                 {"language", ask.language},
                 {"document", BinaryOf(ask.document)}});
}

std::optional<RenderAsk> DecodeAsk(const std::string& bytes) {
  const auto value = FromCbor(bytes);
  if (!value) return std::nullopt;
  try {
    return RenderAsk{value->at("state").get<uint32_t>(), value->at("dpi").get<int32_t>(),
                     value->at("language").get<std::string>(), Binary(value->at("document"))};
  } catch (const Json::exception&) {
    return std::nullopt;
  }
}

std::string EncodeAnswer(const RenderAnswer& answer) {
  return ToCbor({{"outcome", static_cast<int>(answer.outcome)},
                 {"message", answer.message},
                 {"png", BinaryOf(answer.png)},
                 {"tree", answer.tree_json},
                 {"warnings", answer.warnings},
                 {"unshown", answer.unshown_warnings},
                 {"fonts", FontsJson(answer.fonts)}});
}

std::optional<RenderAnswer> DecodeAnswer(const std::string& bytes) {
  const auto value = FromCbor(bytes);
  if (!value) return std::nullopt;
  try {
    const int outcome = value->at("outcome").get<int>();
    // The range check keeps the cast below to a declared enumerator; with the four outcomes, 4 or
    // -1 is rejected.
    if (outcome < 0 || outcome > static_cast<int>(RenderAnswer::Outcome::kCancelled)) return std::nullopt;
    return RenderAnswer{static_cast<RenderAnswer::Outcome>(outcome), value->at("message").get<std::string>(),
                        Binary(value->at("png")), value->at("tree").get<std::string>(),
                        value->at("warnings").get<std::vector<std::string>>(), value->at("unshown").get<size_t>(),
                        FontsFrom(value->value("fonts", Json()))};
  } catch (const Json::exception&) {
    return std::nullopt;
  }
}
