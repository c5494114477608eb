#include "engine/platform/Device.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::string lowered(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

/// Characters a URL may carry as it stands (RFC 3986: unreserved, reserved
/// and the percent sign). Anything else (spaces, quotes, back-ticks, control
/// characters, bytes outside ASCII) must arrive percent-encoded.
bool urlCharacter(unsigned char c) {
    if (std::isalnum(c))
        return true;
    static const std::string allowed = "-._~:/?#[]@!$&'()*+,;=%";
    return c < 0x80 && allowed.find(static_cast<char>(c)) != std::string::npos;
}

}  // namespace

std::string Device::refusalReason(const std::string& url) {
    const auto colon = url.find(':');
    if (colon == std::string::npos || colon == 0)
        return "it has no scheme";
    const std::string scheme = lowered(url.substr(0, colon));
    if (scheme != "http" && scheme != "https" && scheme != "market")
        return "only http, https and market links are opened";
    if (url.compare(colon, 3, "://") != 0 || url.size() <= colon + 3)
        return "it names nothing after the scheme";
    for (unsigned char c : url)
        if (!urlCharacter(c))
            return "it holds a character that is not allowed in a link";
    return {};
}

bool Device::openURL(const std::string& url) {
    const std::string why = refusalReason(url);
    if (!why.empty()) {
        // The link may be anything: show it quoted and cut short.
        std::string shown = url.substr(0, 80);
        for (char& c : shown)
            if (static_cast<unsigned char>(c) < 0x20)
                c = '?';
        log::error("device: refused to open \"" + shown + "\": " + why);
        return false;
    }
    if (!recordOnly) {
        // SDL hands the link to the system's handler directly, never to a shell.
        if (SDL_OpenURL(url.c_str()) != 0) {
            log::error("device: could not open " + url + ": " + SDL_GetError());
            return false;
        }
    }
    urls_.push_back(url);
    return true;
}

}  // namespace engine
