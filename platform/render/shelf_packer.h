#pragma once
// Places rectangles on a page in shelves: rows as high as their tallest member, filled left
// to right. Good for glyphs, which come in few heights. The page can grow taller; what is
// placed keeps its place.
#include <optional>
#include <vector>

namespace render {

struct PackedSpot {
    int x = 0;
    int y = 0;
};

class ShelfPacker {
public:
    ShelfPacker(int width, int height, int padding) : width_(width), height_(height), padding_(padding) {}

    // A spot for w × h (padding kept around it), none when the page has no room.
    std::optional<PackedSpot> place(int w, int h);
    void grow(int height) { height_ = height; }
    void clear() { shelves_.clear(); }
    int height() const { return height_; }

private:
    struct Shelf {
        int y, height, used;
    };
    int width_;
    int height_;
    int padding_;
    std::vector<Shelf> shelves_;
};

}  // namespace render
