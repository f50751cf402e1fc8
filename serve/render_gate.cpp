/*
 * Counts running and queued renders under one mutex. Enter either waits for a free place or is
 * refused, and a Place's destructor gives its place back.
 */
#include "serve/render_gate.h"

RenderGate::Place::~Place() {
  if (gate_) gate_->Leave();
}

RenderGate::Place RenderGate::Enter() {
  std::unique_lock lock(mutex_);
  if (running_ >= max_running_) {
    if (waiting_ >= max_waiting_) return Place(nullptr);
    ++waiting_;
    freed_.wait(lock, [&] { return running_ < max_running_; });
    --waiting_;
  }
  ++running_;
  return Place(this);
}

void RenderGate::Leave() {
  {
    const std::lock_guard lock(mutex_);
    --running_;
  }
  freed_.notify_one();
}
