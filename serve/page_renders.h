#pragma once
// The render in flight for each page of the preview, so that a newer render from the same
// page cancels the older one at once instead of letting it run for nobody.

#include <map>
#include <memory>
#include <mutex>
#include <string>

class PageRenders {
 public:
  // A render's turn for its page, while it lives. Its event file becomes readable when a newer
  // render of the same page has taken over.
  class Turn {
   public:
    Turn(PageRenders* owner, std::string page);
    ~Turn();
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;
    int CancelFd() const { return event_; }

   private:
    friend class PageRenders;
    void Cancel() const;

    PageRenders* owner_;
    std::string page_;
    int event_;
  };

  // Takes the page's turn (an empty page id shares it with nobody), cancelling the render that held it.
  std::unique_ptr<Turn> Begin(const std::string& page);

 private:
  void End(const Turn* turn);

  std::mutex mutex_;
  std::map<std::string, const Turn*> holders_;  // page id → the turn that is newest
};

// A page id as the page sends it: 1 to 64 letters, digits, '_' and '-'.
bool IsPageId(const std::string& text);
