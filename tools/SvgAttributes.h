#pragma once

#include <map>
#include <string>

namespace lg::tools {

// The attributes of an SVG file's root <svg> element. The art marks its pivot and tiling
// there (data-pivot, data-repeat), so the pipeline needs no sidecar files.
class SvgAttributes {
  public:
    // False with `error` naming the file when it cannot be read or has no <svg> element.
    bool read(const std::string& path, std::string& error);
    // Parses the text of an SVG document.
    bool parse(const std::string& text, std::string& error);

    bool has(const std::string& name) const { return values_.count(name) != 0; }
    // The value, or "" when absent.
    std::string value(const std::string& name) const;
    // The picture's size in view-box pixels (100 of them make one world unit): the viewBox's
    // width and height, or without a viewBox the width and height attributes in px. False
    // with `error` saying what is missing or malformed.
    bool viewSize(double& width, double& height, std::string& error) const;

  private:
    std::map<std::string, std::string> values_;
};

} // namespace lg::tools
