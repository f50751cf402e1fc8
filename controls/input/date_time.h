#pragma once
// CDateTimeUI: a label showing the date and time at which it was created, as
// "year-month-day hour:minute:second". A picker window exists only during interaction.

#include "controls/text/label.h"
#include "platform/system/wall_clock.h"

class CDateTimeUI : public CLabelUI {
 public:
  // Takes the current time (SOURCE_DATE_EPOCH when set, platform/system/wall_clock.h).
  CDateTimeUI();

  UiString GetClassText() const override { return u"DateTimeUI"; }
  void* AsInterface(UiStringView name) override;
  void SetAttribute(UiStringView name, UiStringView value) override;

  const platform::CalendarTime& GetTime() const { return time_; }
  bool IsShowTime() const { return show_time_; }
  bool IsReadOnly() const { return read_only_; }

 private:
  platform::CalendarTime time_;
  bool read_only_ = false;
  bool show_time_ = true;
};

// "%4d-%02d-%02d %02d:%02d:%02d", or only the date without show_time.
UiString FormatDateTime(const platform::CalendarTime& time, bool show_time);
