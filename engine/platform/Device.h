// Device services: internet reachability, opening a URL, quitting.
#pragma once

#include <string>
#include <vector>

namespace engine {

class Device {
  public:
    bool online = true;
    /// In automation runs URLs are only recorded, never opened.
    bool recordOnly = false;

    /// Opens a web or store link with the system's handler (never through a
    /// shell); only http, https and market links are accepted. A refused or
    /// failed link logs one error line and answers false. Links that open (or,
    /// with `recordOnly`, would open) are recorded in `openedUrls`.
    bool openURL(const std::string& url);
    /// Why a link would be refused; empty when it is acceptable.
    static std::string refusalReason(const std::string& url);
    std::vector<std::string>& openedUrls() { return urls_; }

    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

  private:
    std::vector<std::string> urls_;
    bool quitRequested_ = false;
};

}  // namespace engine
