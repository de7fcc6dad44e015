#include "engine/render/BatchPlanner.h"

#include <algorithm>

namespace lg {

namespace {

// How many batches back a quad looks for one to join; past that it starts a new one, which
// is always correct, so the planning stays cheap when thousands of particles fly.
constexpr std::size_t kLookBack = 24;

} // namespace

void BatchPlanner::Box::grow(const Box& other) {
    x0 = std::min(x0, other.x0);
    y0 = std::min(y0, other.y0);
    x1 = std::max(x1, other.x1);
    y1 = std::max(y1, other.y1);
}

void BatchPlanner::plan(const DrawList& list, std::uint32_t from) {
    groups_.clear();
    boxes_.clear();
    boxes_.resize(from); // boxes_[q] is quad q's; the hidden ones are never asked for
    vertices_.clear();
    batches_.clear();
    const std::vector<platform::Vertex>& in = list.vertices();
    const std::vector<platform::DrawBatch>& runs = list.batches();
    for (const platform::DrawBatch& run : runs) {
        for (std::uint32_t q = std::max(from, run.firstQuad); q < run.firstQuad + run.quadCount; ++q) {
            const platform::Vertex* corner = &in[static_cast<std::size_t>(q) * 4];
            Box box{corner[0].x, corner[0].y, corner[0].x, corner[0].y};
            for (int i = 1; i < 4; ++i)
                box.grow({corner[i].x, corner[i].y, corner[i].x, corner[i].y});
            boxes_.push_back(box);
            const std::size_t group = groupFor(run.texture, corner[0].shine >= 0, box);
            groups_[group].quads.push_back(q);
            groups_[group].bounds.grow(box);
        }
    }
    vertices_.reserve(in.size());
    for (const Group& group : groups_) {
        batches_.push_back({group.texture, static_cast<std::uint32_t>(vertices_.size() / 4),
                            static_cast<std::uint32_t>(group.quads.size()), group.shine});
        for (std::uint32_t q : group.quads)
            vertices_.insert(vertices_.end(), in.begin() + q * 4, in.begin() + q * 4 + 4);
    }
}

std::size_t BatchPlanner::groupFor(platform::TextureId texture, bool shine, const Box& box) {
    // Walking back from the newest batch: any batch of the same kind met before the first one
    // the quad overlaps can take it, and so can that overlapping batch itself.
    std::size_t chosen = groups_.size();
    const std::size_t stop = groups_.size() > kLookBack ? groups_.size() - kLookBack : 0;
    for (std::size_t i = groups_.size(); i > stop; --i) {
        const Group& group = groups_[i - 1];
        const bool same = group.texture == texture && group.shine == shine;
        if (same) chosen = i - 1;
        if (overlapsAny(group, box)) break;
    }
    if (chosen == groups_.size()) groups_.push_back({texture, shine, box, {}});
    return chosen;
}

bool BatchPlanner::overlapsAny(const Group& group, const Box& box) const {
    if (!group.bounds.overlaps(box)) return false;
    return std::any_of(group.quads.begin(), group.quads.end(),
                       [&](std::uint32_t q) { return boxes_[q].overlaps(box); });
}

} // namespace lg
