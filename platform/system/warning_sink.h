#pragma once
// What a render skipped or could not honour (a misspelt element, a missing image, a limit
// reached), collected for the --warnings switch and the check command. Parser, builder,
// loaders and limits report here with a stable code; the place in the markup that asked for
// it comes from the Place in force. Collecting is off unless asked for, and then a report
// costs one test of a flag: the message and its place are only formed when on.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/system/ui_string.h"
#include "platform/system/warning_code.h"

namespace platform {

// Where an attribute of an element stands, and what it says.
struct AttributeSource {
  std::string value;
  int line = 0;
  int column = 0;
  uint32_t offset = 0;  // in the element's document, for the order
};

// Where in the markup something was asked for.
struct SourcePlace {
  std::string file;  // as the user names it: "-" for standard input, else a path
  int line = 0;      // 1-based; 0 when the place is the file as a whole
  int column = 0;    // 1-based, in UTF-16 code units
  // Sorts places in the order the source is read, an included document standing where its
  // Include (or child layout) does: offsets in the text, one per document on the way.
  std::vector<uint32_t> order;
  std::string label;      // what messages call the element ("<Label>"), or empty
  std::string attribute;  // the attribute's name at an attribute's place, else empty
  // At a control's place: its attributes, so that a report about a name it gave (an image)
  // points at the attribute that gave it.
  std::vector<AttributeSource> attributes;
};

struct Warning {
  WarningCode code;
  std::string message;
  SourcePlace place;
};

class WarningSink {
 public:
  // Warnings kept; the rest is only counted, so hostile input cannot flood standard error.
  static constexpr size_t kMaxLines = 100;

  static bool IsOn() { return on_; }
  static void SwitchOn();
  // Stops collecting and keeping positions, and keeps what was collected (nothing after it
  // concerns the document: the built-in fallback layout is being rendered).
  static void StopCollecting() { on_ = positions_ = false; }
  // Off, positions not kept, and everything collected forgotten.
  static void Reset();

  // Documents keep their line ends (for places) while on; warnings need them, and so does the
  // tree dump. document_name is what places call the document given as text.
  static void KeepPositions(std::string document_name);
  static bool KeepsPositions() { return positions_; }
  static const std::string& DocumentName() { return document_name_; }

  // format() → the message, one line without a line end. At the Place in force; without one,
  // at the document as a whole where the reading has got to.
  template <typename Format>
  static void Report(WarningCode code, Format&& format) {
    if (on_) [[unlikely]] Add(code, format(), CurrentOrReached());
  }
  // About a name (an image's file): at the attribute of the Place in force whose value holds
  // it, else as Report.
  template <typename Format>
  static void ReportNaming(WarningCode code, UiStringView name, Format&& format) {
    if (on_) [[unlikely]] Add(code, format(), PlaceNaming(name));
  }
  // The same at a place of its own: describe() → SourcePlace.
  template <typename Describe, typename Format>
  static void ReportAt(WarningCode code, Describe&& describe, Format&& format) {
    if (on_) [[unlikely]] Add(code, format(), describe());
  }

  // Names the element or attribute being built or painted while alive (describe() →
  // SourcePlace), so that a report from deep inside a control says where it was asked for.
  // Costs nothing when off.
  class Place {
   public:
    template <typename Describe>
    explicit Place(Describe&& describe) {
      if (!on_) return;
      own_ = describe();
      Enter(&own_);
    }
    // At a place kept elsewhere, which outlives this; none leaves the Place in force as it is.
    explicit Place(const SourcePlace* place) {
      if (on_ && place) Enter(place);
    }
    ~Place() {
      if (active_) place_ = previous_;
    }
    Place(const Place&) = delete;
    Place& operator=(const Place&) = delete;

   private:
    void Enter(const SourcePlace* place);
    SourcePlace own_;
    const SourcePlace* previous_ = nullptr;
    bool active_ = false;
  };
  // Collects nothing while alive: for a look-up whose failure is expected and handled.
  class Quiet {
   public:
    Quiet() : was_on_(std::exchange(on_, false)) {}
    ~Quiet() { on_ = was_on_; }
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;

   private:
    bool was_on_;
  };
  // Keeps no positions while alive: for markup of the program's own (the built-in frame).
  class Unplaced {
   public:
    Unplaced() : was_kept_(std::exchange(positions_, false)) {}
    ~Unplaced() { positions_ = was_kept_; }
    Unplaced(const Unplaced&) = delete;
    Unplaced& operator=(const Unplaced&) = delete;

   private:
    bool was_kept_;
  };
  // True while an attribute of the markup is applied: a value read now is the markup's own.
  static bool InAttribute() { return on_ && place_ && !place_->attribute.empty(); }
  static const std::string& AttributeName() { return place_->attribute; }
  // "<label>: " of the Place in force, or empty.
  static std::string CurrentPlace();
  // The order of the Place in force, or of where the reading has got to: the base of a
  // document loaded now, which stands there.
  static std::vector<uint32_t> CurrentOrder();

  // The warnings kept, in the order of the source.
  static std::vector<Warning> Warnings();
  // Their messages alone, in the same order.
  static std::vector<std::string> Lines();
  // Reports past kMaxLines.
  static size_t Unshown();

 private:
  static void Add(WarningCode code, std::string message, SourcePlace place);
  static SourcePlace CurrentOrReached();
  static SourcePlace PlaceNaming(UiStringView name);

  static inline bool on_ = false;
  static inline bool positions_ = false;
  static inline std::string document_name_ = "-";
  static inline const SourcePlace* place_ = nullptr;  // the Place in force
  static inline std::vector<uint32_t> reached_;
};

// Warns (bad-value) that the value of the attribute being applied was not read whole, and what
// was used instead: expected names what it should be ("a whole number"), used is written as
// the markup would write it.
void ReportUnreadValue(UiStringView text, std::string_view expected, std::string_view used);

// "FILE:LINE:COL: warning: MESSAGE [CODE]" (FILE alone when the place is the whole file).
std::string FormatWarning(const Warning& warning);

// "limit reached: <name> (<value>)", in the wording of the limits table in docs/limits.md.
void ReportLimit(std::string_view name, std::string_view value);
// The value written with thousands separators ("100,000") and the unit after it, if any.
void ReportLimit(std::string_view name, int64_t value, std::string_view unit = {});

// name in double quotes for a message, UTF-8, cut after a few dozen characters (a text taken
// for a file name may be a whole document).
std::string Quoted(UiStringView name);
std::string Quoted(std::string_view name);

}  // namespace platform
