/*
 * Checks the form of a link before the system gets to see it. OpenUrl runs IsOpenableUrl first and
 * passes only an accepted link to the backend's Launch, so a backend need not check again. Either
 * way the outcome goes to the trace when an engine is running.
 */
#include "engine/platform/Links.h"

#include <SDL.h>

#include <cctype>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Only `s` is lowercased, so `prefix` has to be given in lower case.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

bool HostChar(char ch) {
  unsigned char c = static_cast<unsigned char>(ch);
  // Bytes from 0x80 up are parts of UTF-8 characters; they pass without a check that the sequence
  // is valid.
  return std::isalnum(c) || ch == '-' || ch == '.' || c >= 0x80;  // letters of any script
}

void TraceUrl(const std::string& url, bool opened) {
  if (Engine* e = Engine::TryGet()) e->trace().Emit("url", {{"url", url}, {"opened", opened}});
}

}  // namespace

bool IsOpenableUrl(std::string_view url) {
  size_t rest;
  if (StartsWithNoCase(url, "https://"))
    rest = 8;
  else if (StartsWithNoCase(url, "http://"))
    rest = 7;
  else
    return false;
  for (char ch : url) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c <= 0x20 || c == 0x7f) return false;  // spaces and control characters
  }
  // Authority: [user@]host[:port], up to the path, query or fragment. A
  // backslash ends it too in browsers, so "a.com\@b.com" would open a.com
  // while a reader sees b.com: it is refused anywhere before the path.
  std::string_view authority = url.substr(rest);
  size_t end = authority.find_first_of("/?#");
  if (authority.substr(0, end).find('\\') != std::string_view::npos) return false;
  if (end != std::string_view::npos) authority = authority.substr(0, end);
  if (size_t at = authority.rfind('@'); at != std::string_view::npos) authority = authority.substr(at + 1);
  std::string_view host = authority;
  if (size_t colon = authority.find(':'); colon != std::string_view::npos) {
    host = authority.substr(0, colon);
    std::string_view port = authority.substr(colon + 1);
    // At most five digits keep the number at 99999 or below, so it cannot overflow before the
    // range check. "host:" with nothing after the colon is refused.
    if (port.empty() || port.size() > 5) return false;
    unsigned number = 0;
    for (char ch : port) {
      if (!std::isdigit(static_cast<unsigned char>(ch))) return false;
      number = number * 10 + unsigned(ch - '0');
    }
    if (number > 65535) return false;
  }
  if (host.empty() || host.front() == '.' || host.front() == '-') return false;
  for (char ch : host)
    if (!HostChar(ch)) return false;
  return true;
}

bool LinkService::OpenUrl(const std::string& url) {
  if (!IsOpenableUrl(url)) {
    LOG_WARN("link refused: '%s' is not a well-formed http or https link", url.c_str());
    TraceUrl(url, false);
    return false;
  }
  bool opened = Launch(url);
  TraceUrl(url, opened);
  return opened;
}

bool DesktopLinks::Launch(const std::string& url) {
  if (headless_) {
    recorded_.push_back(url);
    LOG_INFO("link (headless, not opened): %s", url.c_str());
    // Counts as success, so OpenUrl returns true and the trace says opened although no browser was
    // started.
    return true;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    LOG_WARN("link '%s' could not be opened: %s", url.c_str(), SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace engine
