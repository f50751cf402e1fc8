// Warnings are kept with their code and place, told in the order of the source whatever
// order they arrive in, once per place, and bounded in number.

#include "platform/system/warning_sink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::SourcePlace;
using platform::Warning;
using platform::WarningCode;
using platform::WarningSink;

// Each test starts from an emptied sink that keeps positions for the file "-" and is collecting,
// and TearDown empties it again so no warning reaches the next test.
class WarningSinkTest : public testing::Test {
 protected:
  void SetUp() override {
    WarningSink::Reset();
    WarningSink::KeepPositions("-");
    WarningSink::SwitchOn();
  }
  void TearDown() override { WarningSink::Reset(); }

  // The order vector is the key warnings are sorted by: a place inside an include carries the
  // include's own position first, so {40, 7} sorts after {0} and before {50}.
  static SourcePlace At(int line, int column, std::vector<uint32_t> order, std::string file = "-") {
    // "<A>" is the label CurrentPlace gives, with ": " added, while this place is in force.
    return {std::move(file), line, column, std::move(order), "<A>"};
  }
  static void ReportAt(const SourcePlace& place, std::string message, WarningCode code = WarningCode::kMissingImage) {
    // The Place guard holds this place in force only for the one Report call.
    const WarningSink::Place in(&place);
    // The message is built by a callback, so Report need not build text that it drops.
    WarningSink::Report(code, [&] { return message; });
  }
  static std::vector<std::string> Formatted() {
    std::vector<std::string> lines;
    // FormatWarning prints "file:line:column: warning: message [code]", or only "file:" when the
    // warning has no place.
    for (const Warning& w : WarningSink::Warnings()) lines.push_back(platform::FormatWarning(w));
    return lines;
  }
};

TEST_F(WarningSinkTest, ToldInSourceOrderWithIncludesWhereTheyStand) {
  // Warnings arrive out of order, including one from the included file "skin/part.xml", to show
  // that sorting and not arrival decides where each is told.
  ReportAt(At(9, 1, {200}), "late");
  ReportAt(At(2, 5, {40, 7}, "skin/part.xml"), "inside the include");  // the Include stands at 40
  ReportAt(At(3, 1, {50}), "after the include");
  ReportAt(At(1, 1, {0}), "first");
  // A warning reported with no place in force is told after all placed ones.
  WarningSink::Report(WarningCode::kNoControl, [] { return std::string("where the reading got to"); });
  EXPECT_EQ(Formatted(), (std::vector<std::string>{
                             "-:1:1: warning: first [missing-image]",
                             "skin/part.xml:2:5: warning: inside the include [missing-image]",
                             "-:3:1: warning: after the include [missing-image]",
                             "-:9:1: warning: late [missing-image]",
                             "-: warning: where the reading got to [no-control]",
                         }));
}

// Met where no element is in force (before or after), a fault told at its place adds nothing.
TEST_F(WarningSinkTest, TheSameFaultAtTheSamePlaceIsToldOnce) {
  // Reported with no Place guard in force, so this warning has no place.
  const auto unplaced = [] {
    WarningSink::Report(WarningCode::kMissingImage, [] { return std::string("image \"gone.png\" not found"); });
  };
  unplaced();
  // Three reports at the same place with the same code are told once.
  for (int i = 0; i < 3; ++i) ReportAt(At(4, 2, {30}), "image \"gone.png\" not found");
  unplaced();
  // A different place is a different warning even with the same message.
  ReportAt(At(5, 2, {60}), "image \"gone.png\" not found");
  // The same place with a different code is also told.
  ReportAt(At(4, 2, {30}), "image \"gone.png\" not found", WarningCode::kBadImage);
  EXPECT_EQ(Formatted(), (std::vector<std::string>{
                             "-:4:2: warning: image \"gone.png\" not found [missing-image]",
                             "-:4:2: warning: image \"gone.png\" not found [bad-image]",
                             "-:5:2: warning: image \"gone.png\" not found [missing-image]",
                         }));
}

// Arriving last to first, the ones kept are still the first of the source.
TEST_F(WarningSinkTest, KeepsTheFirstOfTheSourceAndCountsTheRest) {
  constexpr int kExtra = 7;
  const int total = static_cast<int>(WarningSink::kMaxLines) + kExtra;
  // Warnings arrive last line first, each with an order equal to its line, so w1 is the first of
  // the source.
  for (int i = total; i >= 1; --i) ReportAt(At(i, 1, {static_cast<uint32_t>(i)}), "w" + std::to_string(i));
  const std::vector<Warning> kept = WarningSink::Warnings();
  ASSERT_EQ(kept.size(), WarningSink::kMaxLines);
  EXPECT_EQ(kept.front().message, "w1");
  EXPECT_EQ(kept.back().message, "w" + std::to_string(WarningSink::kMaxLines));
  // With 7 more than kMaxLines reported, the 7 that come last in the source are not kept but
  // counted.
  EXPECT_EQ(WarningSink::Unshown(), static_cast<size_t>(kExtra));
}

TEST_F(WarningSinkTest, NothingIsKeptWhenOffAndPlacesGiveTheirLabel) {
  const SourcePlace place = At(1, 1, {0});
  {
    const WarningSink::Place in(&place);
    // While the guard is alive CurrentPlace gives the place's label; once it is gone it gives an
    // empty text.
    EXPECT_EQ(WarningSink::CurrentPlace(), "<A>: ");
  }
  EXPECT_EQ(WarningSink::CurrentPlace(), "");
  // After StopCollecting a report is dropped even though positions are still kept.
  WarningSink::StopCollecting();
  ReportAt(place, "unheard");
  EXPECT_TRUE(WarningSink::Warnings().empty());
}

}  // namespace
