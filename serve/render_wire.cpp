#include "serve/render_wire.h"

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

std::optional<Json> FromCbor(const std::string& bytes) {
  Json value = Json::from_cbor(bytes, true, false);
  if (value.is_discarded() || !value.is_object()) return std::nullopt;
  return value;
}

std::string ToCbor(const Json& value) {
  const std::vector<uint8_t> bytes = Json::to_cbor(value);
  return std::string(bytes.begin(), bytes.end());
}

Json BinaryOf(const std::string& bytes) { return Json::binary({bytes.begin(), bytes.end()}); }

std::string Binary(const Json& value) {
  const auto& bytes = value.get_binary();
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace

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
                 {"unshown", answer.unshown_warnings}});
}

std::optional<RenderAnswer> DecodeAnswer(const std::string& bytes) {
  const auto value = FromCbor(bytes);
  if (!value) return std::nullopt;
  try {
    const int outcome = value->at("outcome").get<int>();
    if (outcome < 0 || outcome > static_cast<int>(RenderAnswer::Outcome::kFailed)) return std::nullopt;
    return RenderAnswer{static_cast<RenderAnswer::Outcome>(outcome), value->at("message").get<std::string>(),
                        Binary(value->at("png")), value->at("tree").get<std::string>(),
                        value->at("warnings").get<std::vector<std::string>>(), value->at("unshown").get<size_t>()};
  } catch (const Json::exception&) {
    return std::nullopt;
  }
}
