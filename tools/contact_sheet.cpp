// Renders one PNG of every sprite of a built asset folder, each with its name, for review.
//   render_contact_sheet --assets ASSET_DIR --out SHEET.png [--font FONT] [--columns 8]

#include "tools/AtlasImages.h"
#include "tools/CommandArgs.h"
#include "tools/ContactSheet.h"
#include "tools/TextPainter.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace {

// Returns the exit status, so main can report and leave in a single statement.
int fail(const std::string& message) {
    std::cerr << "contact_sheet: " << message << '\n';
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    lg::tools::CommandArgs args(argc, argv);
    std::string assets = args.value("--assets"), out = args.value("--out");
    // Without --font, the labels use the font inside the asset folder itself.
    std::string font = args.has("--font")
                           ? args.value("--font")
                           : (std::filesystem::path(assets) / "fonts/ComicNeue-Bold.otf").string();
    lg::tools::ContactSheet::Layout layout;
    // atoi gives 0 for text that is no number, so "--columns abc" ends in the usage message
    // through the check below, as does a negative count.
    if (args.has("--columns")) layout.columns = std::atoi(args.value("--columns").c_str());
    if (!args.ok() || assets.empty() || out.empty() || layout.columns < 1)
        return fail(
            "usage: render_contact_sheet --assets ASSET_DIR --out SHEET.png [--font FONT] [--columns N]");

    std::string error;
    std::vector<lg::tools::SpriteImage> sprites;
    // Sprites and font are both loaded before drawing starts, so a failure in either leaves the
    // output path untouched.
    if (!lg::tools::loadAtlasImages(assets, sprites, error)) return fail(error);
    lg::tools::TextPainter names;
    if (!names.load(font, 17, error)) return fail(error);
    // The painter must have its font by now, since the sheet is given it to draw the names.
    lg::tools::Image sheet = lg::tools::ContactSheet(names, layout).render(sprites);
    if (!sheet.savePng(out, error)) return fail(error);
    std::cout << "contact_sheet: " << sprites.size() << " sprites -> " << out << '\n';
    return 0;
}
