#pragma once

#include "tools/Atlas.h"
#include "tools/SpriteSource.h"

#include <string>
#include <vector>

namespace lg::tools {

// Packs sprites into as few pages as it can, each art folder ("station/...", "ui/...") on pages
// of its own (the dishes with the station), so a scene draws from few pages and loads none it
// does not show. Each sprite
// keeps `padding` pixels free on every side, of which the inner half repeats the sprite's
// edge, so bilinear filtering never bleeds a neighbour in, even on a page shrunk to a third
// for a smaller tier. Pages are cut down to the area they use. Repeating sprites, and
// sprites too big for a page, get images of their own, shrunk where needed to fit the page
// size (the largest texture every device takes); their entries keep the full size.
class AtlasPacker {
  public:
    struct Options {
        int pageSize = 4096;
        int padding = 8;
    };

    AtlasPacker() = default;
    explicit AtlasPacker(Options options) : options_(options) {}

    // Replaces `atlas` with the packed sprites.
    void pack(std::vector<SpriteSource> sprites, Atlas& atlas) const;

  private:
    bool fitsOnPage(const SpriteSource& sprite) const;
    void addOwnFile(SpriteSource& sprite, Atlas& atlas) const;
    void packGroup(std::vector<SpriteSource*> waiting, Atlas& atlas) const;
    // Packs as many of `waiting` as fit onto a new page and returns the ones left over.
    std::vector<SpriteSource*> packPage(const std::vector<SpriteSource*>& waiting, Atlas& atlas) const;

    Options options_;
};

} // namespace lg::tools
