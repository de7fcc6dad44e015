// Rasterises one piece of art for the atlas.
//   svg_raster --svg IN.svg --png OUT.png --rsvg RSVG_CONVERT [--scale 2]
// The PNG's size is the SVG's view box times the scale (100 view-box px are one world unit),
// whatever width and height the file declares, so every sprite keeps its world size.

#include "tools/CommandArgs.h"
#include "tools/Process.h"
#include "tools/SvgAttributes.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace {

int fail(const std::string& message) {
    std::cerr << "svg_raster: " << message << '\n';
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    lg::tools::CommandArgs args(argc, argv);
    std::string svgPath = args.value("--svg"), pngPath = args.value("--png"), rsvg = args.value("--rsvg");
    double scale = args.has("--scale") ? std::atof(args.value("--scale").c_str()) : 2.0;
    if (!args.ok() || svgPath.empty() || pngPath.empty() || rsvg.empty() || !(scale > 0))
        return fail("usage: svg_raster --svg IN.svg --png OUT.png --rsvg RSVG_CONVERT [--scale 2]");

    std::string error;
    lg::tools::SvgAttributes svg;
    double width = 0, height = 0;
    if (!svg.read(svgPath, error)) return fail(error);
    if (!svg.viewSize(width, height, error)) return fail(svgPath + ": " + error);

    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(pngPath).parent_path(), ec);
    std::string pixelWidth = std::to_string(std::max(1L, std::lround(width * scale)));
    std::string pixelHeight = std::to_string(std::max(1L, std::lround(height * scale)));
    // Written aside and renamed, so a failed run never leaves a PNG that looks up to date.
    std::string partial = pngPath + ".partial";
    if (!lg::tools::runProgram({rsvg, "-w", pixelWidth, "-h", pixelHeight, "-o", partial, svgPath}, error)) {
        std::filesystem::remove(partial, ec);
        return fail(svgPath + ": " + error);
    }
    std::filesystem::rename(partial, pngPath, ec);
    if (ec) return fail(pngPath + ": cannot write (" + ec.message() + ")");
    return 0;
}
