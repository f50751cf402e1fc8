/*
 * Declares a vertical and a horizontal container with the same shape: each answers to its own
 * interface name, takes a separator size and an immediate flag from attributes, and reports the
 * separator size scaled.
 */
#pragma once
// Containers that lay their children out in a column or a row.

#include "controls/container.h"

class CVerticalLayoutUI : public CContainerUI {
 public:
  UiString GetClassText() const override { return u"VerticalLayoutUI"; }
  void SetPosition(const platform::Rect& rect, bool invalidate = true) override;
  void* AsInterface(UiStringView name) override;
  void SetAttribute(UiStringView name, UiStringView value) override;
  int32_t GetSepHeight() const { return Scale(separator_size_); }
  bool IsSepImmMode() const { return immediate_; }

 private:
  // Stored as read from the attribute; the getter scales it on every read.
  int32_t separator_size_ = 0;
  bool immediate_ = false;
};

class CHorizontalLayoutUI : public CContainerUI {
 public:
  UiString GetClassText() const override { return u"HorizontalLayoutUI"; }
  void SetPosition(const platform::Rect& rect, bool invalidate = true) override;
  void* AsInterface(UiStringView name) override;
  void SetAttribute(UiStringView name, UiStringView value) override;
  int32_t GetSepWidth() const { return Scale(separator_size_); }
  bool IsSepImmMode() const { return immediate_; }

 private:
  int32_t separator_size_ = 0;
  bool immediate_ = false;
};
