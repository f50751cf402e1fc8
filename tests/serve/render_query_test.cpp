// Query parameters of a render and the HTTP answer made of its outcome.

#include "serve/render_query.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

using Query = std::multimap<std::string, std::string>;

// Only button_state, dpi and language are taken. "push" gives state 16, and the document text
// becomes the ask's document unchanged.
TEST(AskFromQuery, TakesTheThreeSwitchesAndRefusesAnythingElse) {
  const auto ask = AskFromQuery({{"button_state", "push"}, {"dpi", "144"}, {"language", "zh_cn"}}, "<Window/>");
  ASSERT_TRUE(std::holds_alternative<RenderAsk>(ask));
  const RenderAsk& taken = std::get<RenderAsk>(ask);
  EXPECT_EQ(taken.button_state, 16u);
  EXPECT_EQ(taken.dpi, 144);
  EXPECT_EQ(taken.language, "zh_cn");
  EXPECT_EQ(taken.document, "<Window/>");
  // An empty language and an empty document are still taken, and "normal" gives state 0.
  EXPECT_EQ(std::get<RenderAsk>(AskFromQuery({{"button_state", "normal"}, {"language", ""}}, "")).button_state, 0u);

  // Refused: a state name in another case, dpi 95 or 193 where 144 is taken, and dpi written with
  // an exponent or sign. Also refused: a language with path parts or 33 characters, any other
  // parameter, and a parameter given twice.
  for (const Query& refused : std::vector<Query>{{{"button_state", "HOVER"}},
                                                 {{"dpi", "95"}},
                                                 {{"dpi", "193"}},
                                                 {{"dpi", "1e2"}},
                                                 {{"dpi", "-96"}},
                                                 {{"language", "../secret"}},
                                                 {{"language", "ja/../../x"}},
                                                 {{"language", std::string(33, 'a')}},
                                                 {{"skin_path", "/"}},
                                                 {{"dpi", "96"}, {"dpi", "120"}}}) {
    // A refusal comes back as the string alternative.
    EXPECT_TRUE(std::holds_alternative<std::string>(AskFromQuery(refused, ""))) << refused.begin()->second;
  }
}

TEST(ParseQuery, DecodesEachParameterAndRefusesWhatIsNotNameEqualsValue) {
  // Percent escapes and '+' are decoded, so "a+b" gives "a b". An empty value is kept, a repeated
  // name gives two entries, and only the first '?' starts the query.
  for (const auto& [target, parameters] : std::vector<std::pair<std::string, Query>>{
           {"/render", {}},
           {"/render?", {}},
           {"/render?dpi=120&language=zh_cn", {{"dpi", "120"}, {"language", "zh_cn"}}},
           {"/render?dpi=%3120&language=a+b", {{"dpi", "120"}, {"language", "a b"}}},
           {"/render?language=", {{"language", ""}}},
           {"/render?dpi=96&dpi=96", {{"dpi", "96"}, {"dpi", "96"}}},  // kept twice, for the caller to refuse
           {"/render?dpi=96?x", {{"dpi", "96?x"}}},
       }) {
    const auto parsed = ParseQuery(target);
    ASSERT_TRUE(std::holds_alternative<Query>(parsed)) << target << ": " << std::get<std::string>(parsed);
    EXPECT_EQ(std::get<Query>(parsed), parameters) << target;
  }
  // Refused: a second '=', a ';' separator, a pair with no '=' or no name, an empty pair at either
  // end, and a percent escape cut short or not hex.
  for (const char* target : {"/render?dpi=96=192", "/render?dpi=100;dpi=120", "/render?dpi", "/render?=96",
                             "/render?dpi=96&", "/render?&dpi=96", "/render?dpi=%", "/render?dpi=%1", "/render?dpi=%zz"}) {
    EXPECT_TRUE(std::holds_alternative<std::string>(ParseQuery(target))) << target;
  }
}

// Only warnings on the layout itself, those starting "-:", give a line. Another file, no line
// number, or a number too large all give 0.
TEST(WarningLine, ReadsTheLineOfTheLayoutItself) {
  EXPECT_EQ(WarningLine("-:7:3: warning: <Buton>: no control class \"CButonUI\"; left out [unknown-class]"), 7);
  EXPECT_EQ(WarningLine("-:2:12: warning: parse error: Unmatched closing tag [parse-error]"), 2);
  EXPECT_EQ(WarningLine("parts/header.xml:3:1: warning: <Label>: style \"x\" is not defined [undefined-style]"), 0);
  EXPECT_EQ(WarningLine("-: warning: language file \"language/ja.xml\" not loaded [missing-language-file]"), 0);
  EXPECT_EQ(WarningLine("-:99999999999999999999:1: warning: overflow [limit-reached]"), 0);
}

TEST(AnswerFor, GivesEachOutcomeItsStatus) {
  // Refused answers 422, failed 500 and cancelled 409. With the flag set, a refusal's body is its
  // message followed by a newline.
  RenderAnswer refused{RenderAnswer::Outcome::kRefused, "UI XML Data parse error"};
  EXPECT_EQ(AnswerFor(refused, false).status, 422);
  EXPECT_EQ(AnswerFor(refused, true).body, "UI XML Data parse error\n");
  RenderAnswer failed{RenderAnswer::Outcome::kFailed, "time limit of 2 s reached"};
  EXPECT_EQ(AnswerFor(failed, true).status, 500);
  EXPECT_EQ(AnswerFor({RenderAnswer::Outcome::kCancelled, "a newer render"}, true).status, 409);

  // The explicit length keeps the NUL inside the image bytes, so the body check reaches past it.
  RenderAnswer rendered{RenderAnswer::Outcome::kRendered, "", std::string("\x89PNG\0x", 6), R"({"width":3})",
                        {"-:4:2: warning: <A>: x [unknown-attribute]", "-: warning: font 104 is not defined [undefined-font]"}, 2};
  const HttpAnswer png = AnswerFor(rendered, false);
  EXPECT_EQ(png.status, 200);
  EXPECT_EQ(png.content_type, "image/png");
  EXPECT_EQ(png.body, rendered.png);
  // With the flag the answer is JSON: the image as a string, the tree text parsed, and each
  // warning with the line WarningLine reads (null where it reads 0). The unshown count is copied
  // in as well.
  const HttpAnswer json = AnswerFor(rendered, true);
  EXPECT_EQ(json.content_type, "application/json");
  const auto body = nlohmann::json::parse(json.body);
  EXPECT_EQ(body["png"], "iVBORwB4");
  EXPECT_EQ(body["tree"]["width"], 3);
  EXPECT_EQ(body["warnings"][0]["line"], 4);
  EXPECT_TRUE(body["warnings"][1]["line"].is_null());
  EXPECT_EQ(body["unshown_warnings"], 2);
}

}  // namespace
