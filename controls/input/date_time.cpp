/*
 * Formats a calendar time as year-month-day text, adding the clock time after a space when
 * show_time is set. The label's text is that form of the time taken at construction, and the
 * attributes only store flags.
 */
#include "controls/input/date_time.h"

#include <cstdio>

#include "platform/system/number_text.h"

UiString FormatDateTime(const platform::CalendarTime& time, bool show_time) {
  // snprintf cuts the output to the buffer if a field prints wider than its width, and never
  // writes past it.
  char text[48];
  if (show_time) {
    std::snprintf(text, sizeof text, "%4d-%02d-%02d %02d:%02d:%02d", time.year, time.month, time.day, time.hour,
                  time.minute, time.second);
  } else {
    std::snprintf(text, sizeof text, "%4d-%02d-%02d", time.year, time.month, time.day);
  }
  return platform::AsciiToUi(text);
}

// The body runs after show_time_ has taken its default of true, so a new control shows both date
// and time.
CDateTimeUI::CDateTimeUI() : time_(platform::CurrentCalendarTime()) { SetText(FormatDateTime(time_, show_time_)); }

void* CDateTimeUI::AsInterface(UiStringView name) {
  if (name == u"DateTime") return this;
  return CLabelUI::AsInterface(name);
}

void CDateTimeUI::SetAttribute(UiStringView name, UiStringView value) {
  // The flag is only stored: the text keeps the form it was given at creation.
  if (platform::EqualsIgnoreCase(name, u"showtime")) {
    show_time_ = platform::ReadBool(value);
  } else if (platform::EqualsIgnoreCase(name, u"readonly")) {
    read_only_ = platform::ReadBool(value);
  } else {
    CLabelUI::SetAttribute(name, value);
  }
}
