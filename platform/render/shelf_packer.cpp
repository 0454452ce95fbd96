#include "render/shelf_packer.h"

#include <algorithm>

namespace render {

std::optional<PackedSpot> ShelfPacker::place(int w, int h) {
    const int pw = w + padding_, ph = h + padding_;
    if (pw > width_) return std::nullopt;
    // The first shelf with room that wastes less than a third of its height, else a new one.
    auto fits = [&](const Shelf& shelf) {
        return ph <= shelf.height && ph * 3 >= shelf.height * 2 && shelf.used + pw <= width_;
    };
    auto it = std::find_if(shelves_.begin(), shelves_.end(), fits);
    Shelf* best = it == shelves_.end() ? nullptr : &*it;
    if (!best) {
        const int top = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
        if (top + ph > height_) return std::nullopt;
        shelves_.push_back(Shelf{top, ph, 0});
        best = &shelves_.back();
    }
    PackedSpot spot{best->used, best->y};
    best->used += pw;
    return spot;
}

}  // namespace render
