#pragma once
// IP-address controls. CIPAddressUI is a label showing the machine's own IPv4 address, taken
// when it is created; CIPAddressExUI is an edit that draws an address as four fields
// separated by dots. Input windows exist only during interaction.

#include <array>
#include <cstdint>

#include "controls/input/edit.h"
#include "controls/text/label.h"

class CIPAddressUI : public CLabelUI {
 public:
  // The local host name's address (platform/files/host_address.h), or 0.0.0.0 without one.
  CIPAddressUI();

  UiString GetClassText() const override { return u"IPAddressUI"; }
  void* AsInterface(UiStringView name) override;

  // The first octet in the most significant byte.
  uint32_t GetIP() const { return address_; }

 private:
  uint32_t address_;
};

// "%d.%d.%d.%d", most significant byte first.
UiString FormatIPv4(uint32_t address);

class CIPAddressExUI : public CEditUI {
 public:
  CIPAddressExUI();

  UiString GetClassText() const override { return u"IPAddressExUI"; }
  void* AsInterface(UiStringView name) override;
  void PaintText(platform::DeviceContext& dc) override;

  const std::array<int32_t, 4>& GetFields() const { return fields_; }
  void SetFields(const std::array<int32_t, 4>& fields);
  int32_t GetCurrentField() const { return current_field_; }
  void SetCurrentField(int32_t field);

 private:
  std::array<int32_t, 4> fields_{};
  int32_t current_field_ = 0;
};
