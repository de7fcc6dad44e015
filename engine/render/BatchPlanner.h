#pragma once

#include "engine/render/DrawList.h"
#include "platform/Platform.h"

#include <cstdint>
#include <vector>

namespace lg {

// Regroups one frame's quads into as few batches as it can without changing the picture:
// a quad joins an earlier batch of its texture (and shader) only when it overlaps none of the
// quads drawn between that batch and its own place. Sorting by layer and order interleaves the
// atlas pages, so without this nearly every quad would start a batch of its own.
class BatchPlanner {
  public:
    // From the quad `from` on: those before it are hidden (DrawList::lastCover).
    void plan(const DrawList& list, std::uint32_t from = 0);

    const std::vector<platform::Vertex>& vertices() const { return vertices_; }
    const std::vector<platform::DrawBatch>& batches() const { return batches_; }

  private:
    struct Box {
        float x0, y0, x1, y1;
        bool overlaps(const Box& other) const {
            return x0 < other.x1 && other.x0 < x1 && y0 < other.y1 && other.y0 < y1;
        }
        void grow(const Box& other);
    };
    struct Group {
        platform::TextureId texture;
        bool shine;
        Box bounds;
        std::vector<std::uint32_t> quads;
    };

    std::size_t groupFor(platform::TextureId texture, bool shine, const Box& box);
    bool overlapsAny(const Group& group, const Box& box) const;

    std::vector<Group> groups_;
    std::vector<Box> boxes_;
    std::vector<platform::Vertex> vertices_;
    std::vector<platform::DrawBatch> batches_;
};

} // namespace lg
