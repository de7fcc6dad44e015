#pragma once

#include <functional>
#include <string>

namespace lg::platform {

// Tells when the page's WebGL context goes and when it comes back. Phones take it when the
// child switches apps, the screen locks or the GPU resets; the browser gives it back only to
// a page that refused the loss (prevented its default), which this does.
class WebGlContextWatch {
  public:
    WebGlContextWatch(std::string canvas, std::function<void()> onLost, std::function<void()> onRestored);
    ~WebGlContextWatch();
    WebGlContextWatch(const WebGlContextWatch&) = delete;
    WebGlContextWatch& operator=(const WebGlContextWatch&) = delete;

    void lost() { onLost_(); }
    void restored() { onRestored_(); }

  private:
    std::string canvas_;
    std::function<void()> onLost_;
    std::function<void()> onRestored_;
};

} // namespace lg::platform
