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
    /// shell); only http, https and market links are accepted.
    bool openURL(const std::string& url);
    std::vector<std::string>& openedUrls() { return urls_; }

    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

  private:
    std::vector<std::string> urls_;
    bool quitRequested_ = false;
};

}  // namespace engine
