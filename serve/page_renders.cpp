/*
 * Keeps the newest Turn for each page id. Begin cancels the previous holder by writing to its
 * eventfd. A Turn's destructor removes the entry only while that Turn is still the holder, so an
 * older turn that ends late does not drop a newer one.
 */
#include "serve/page_renders.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>

PageRenders::Turn::Turn(PageRenders* owner, std::string page)
    : owner_(owner), page_(std::move(page)), event_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

PageRenders::Turn::~Turn() {
  owner_->End(this);
  if (event_ >= 0) ::close(event_);
}

void PageRenders::Turn::Cancel() const {
  const uint64_t one = 1;
  // A write that fails leaves the counter readable already: the render is cancelled either way.
  if (event_ >= 0 && ::write(event_, &one, sizeof one) < 0) return;
}

std::unique_ptr<PageRenders::Turn> PageRenders::Begin(const std::string& page) {
  auto turn = std::make_unique<Turn>(this, page);
  // An empty page id is never registered, so such a render neither cancels another nor gets
  // cancelled.
  if (page.empty()) return turn;
  const std::lock_guard lock(mutex_);
  // operator[] inserts a null holder for a page seen for the first time, so nothing is cancelled
  // then.
  const Turn*& holder = holders_[page];
  if (holder) holder->Cancel();
  holder = turn.get();
  return turn;
}

void PageRenders::End(const Turn* turn) {
  if (turn->page_.empty()) return;
  const std::lock_guard lock(mutex_);
  const auto found = holders_.find(turn->page_);
  if (found != holders_.end() && found->second == turn) holders_.erase(found);
}

bool IsPageId(const std::string& text) {
  return !text.empty() && text.size() <= 64 && std::all_of(text.begin(), text.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
  });
}
