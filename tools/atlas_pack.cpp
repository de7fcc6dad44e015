// Packs the rasterised art into atlas pages and writes atlas.json.
//   atlas_pack --list NAMES.txt --png PNG_DIR --svg SVG_DIR --out ASSET_DIR [--pngquant PATH]
// The art is packed at 200 px per unit and saved at the sizes the 1280x720 design shows it:
// 72 px per unit in ASSET_DIR/1x, 144 in ASSET_DIR/2x; with --pngquant, quantised to palettes.
// NAMES.txt lists one sprite name per line ("demo/star"); its PNG is PNG_DIR/NAME.png and its
// marks (pivot, repeat) come from SVG_DIR/NAME.svg.

#include "tools/AtlasPacker.h"
#include "tools/CommandArgs.h"

#include <fstream>
#include <iostream>

namespace {

// 720 pixels over the camera's 10 world units.
constexpr double kDesignPixelsPerUnit = 72;

bool readNames(const std::string& path, std::vector<std::string>& names, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot open the sprite list";
        return false;
    }
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) names.push_back(line);
    return true;
}

int fail(const std::string& message) {
    std::cerr << "atlas_pack: " << message << '\n';
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    lg::tools::CommandArgs args(argc, argv);
    std::string listPath = args.value("--list"), pngDir = args.value("--png"), svgDir = args.value("--svg"),
                outDir = args.value("--out"), pngquant = args.value("--pngquant");
    if (!args.ok() || listPath.empty() || pngDir.empty() || svgDir.empty() || outDir.empty())
        return fail("usage: atlas_pack --list NAMES.txt --png PNG_DIR --svg SVG_DIR --out ASSET_DIR "
                    "[--pngquant PATH]");

    std::string error;
    std::vector<std::string> names;
    if (!readNames(listPath, names, error)) return fail(error);
    std::vector<lg::tools::SpriteSource> sprites(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!lg::tools::SpriteSource::load(names[i], pngDir + "/" + names[i] + ".png",
                                           svgDir + "/" + names[i] + ".svg", sprites[i], error))
            return fail(error);
    }
    lg::tools::Atlas atlas;
    lg::tools::AtlasPacker().pack(std::move(sprites), atlas);
    const lg::tools::Atlas::SaveOptions save{
        {{"1x", kDesignPixelsPerUnit / lg::tools::Atlas::kPixelsPerUnit},
         {"2x", 2 * kDesignPixelsPerUnit / lg::tools::Atlas::kPixelsPerUnit}},
        pngquant};
    if (!atlas.save(outDir, error, save)) return fail(error);
    std::cout << "atlas_pack: " << atlas.entries.size() << " sprites on " << atlas.pages.size() << " pages, "
              << atlas.files.size() << " own files\n";
    return 0;
}
