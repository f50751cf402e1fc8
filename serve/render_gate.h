#pragma once
// Admission of renders: at most `running` at once, at most `waiting` more queued for a place;
// beyond that a render is refused at once (the server answers 503).

#include <condition_variable>
#include <cstddef>
#include <mutex>

class RenderGate {
 public:
  RenderGate(size_t running, size_t waiting) : max_running_(running), max_waiting_(waiting) {}

  // Holds a place for the render while it lives.
  class Place {
   public:
    explicit Place(RenderGate* gate) : gate_(gate) {}
    Place(Place&& other) noexcept : gate_(other.gate_) { other.gate_ = nullptr; }
    Place(const Place&) = delete;
    Place& operator=(const Place&) = delete;
    Place& operator=(Place&&) = delete;
    ~Place();
    explicit operator bool() const { return gate_ != nullptr; }

   private:
    RenderGate* gate_;
  };

  // A place, after waiting in the queue when every one is taken; an empty one when the queue is full.
  Place Enter();

 private:
  void Leave();

  const size_t max_running_;
  const size_t max_waiting_;
  std::mutex mutex_;
  std::condition_variable freed_;
  size_t running_ = 0;
  size_t waiting_ = 0;
};
