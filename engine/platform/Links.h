#pragma once
// Opening a link in the browser or the store. Only well-formed http and
// https links are opened; anything else (file:, javascript:, an empty or
// broken link) is refused with a log line. Each request goes to the trace
// as "url" with the link and whether it was opened.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// True for "http://host..." or "https://host..." (the scheme in any case)
/// with a host name and no spaces or control characters.
bool IsOpenableUrl(std::string_view url);

class LinkService {
 public:
  virtual ~LinkService() = default;
  /// Opens `url` when it is an http or https link; false when it is refused
  /// or the system could not open it.
  bool OpenUrl(const std::string& url);

 protected:
  /// Hands an accepted link to the system; false when that failed.
  virtual bool Launch(const std::string& url) = 0;
};

/// SDL_OpenURL; headless it only records what it would have opened.
class DesktopLinks final : public LinkService {
 public:
  explicit DesktopLinks(bool headless) : headless_(headless) {}
  /// Links recorded instead of opened (headless).
  const std::vector<std::string>& recorded() const { return recorded_; }

 protected:
  bool Launch(const std::string& url) override;

 private:
  bool headless_;
  std::vector<std::string> recorded_;
};

/// A test backend: records the accepted links.
class RecordingLinks final : public LinkService {
 public:
  std::vector<std::string> opened;

 protected:
  bool Launch(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
};

}  // namespace engine
