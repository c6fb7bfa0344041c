#pragma once

#include "platform/ScreenInfo.h"

namespace polvane {

// A screen of a given size, for tests.
class FixedScreenInfo : public ScreenInfo {
public:
    FixedScreenInfo(int width = 1280, int height = 1024, int twipsPerPixelX = 15,
                    int twipsPerPixelY = 15)
        : width_(width), height_(height), twipsX_(twipsPerPixelX), twipsY_(twipsPerPixelY)
    {
    }

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    int WorkAreaWidth() const override { return width_ - reservedAcross_; }
    int WorkAreaHeight() const override { return height_ - reservedDown_; }
    int TwipsPerPixelX() const override { return twipsX_; }
    int TwipsPerPixelY() const override { return twipsY_; }

    // The desktop changed (a monitor removed or resized).
    void SetSize(int width, int height)
    {
        width_ = width;
        height_ = height;
    }
    // The desktop keeps this much of the screen for its panels and docks: along the left
    // or right edge (across) and along the top or bottom (down).
    void Reserve(int across, int down)
    {
        reservedAcross_ = across;
        reservedDown_ = down;
    }

private:
    int width_;
    int height_;
    int twipsX_;
    int twipsY_;
    int reservedAcross_ = 0;
    int reservedDown_ = 0;
};

} // namespace polvane
