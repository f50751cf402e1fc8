#pragma once
// What a paint manager needs of the control tree it owns; the control base implements it.

#include "platform/geometry/geometry.h"
#include "platform/graphics/device_context.h"

class CPaintManagerUI;

class ManagedControl {
 public:
  virtual ~ManagedControl() = default;
  // Gives the manager to this control and everything below it, initialising each.
  virtual void AttachTree(CPaintManagerUI* manager) = 0;
  virtual const platform::Rect& GetItemRect() const = 0;
  virtual CPaintManagerUI* GetManager() const = 0;
  // Paints the tree into the context, limited to rect.
  virtual void PaintTree(platform::DeviceContext& dc, const platform::Rect& rect) = 0;
  // The manager no longer lists this control (it is going away or starting afresh);
  // whatever the control keeps of it must be dropped.
  virtual void ForgetManager(const CPaintManagerUI*) {}
};
