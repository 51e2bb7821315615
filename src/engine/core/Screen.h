#pragma once
// The screen the game lays itself out for: the window's drawable size in pixels, or the --size of a
// headless run. The UI reference resolution is 768 x 1366 (portrait).
namespace qf {

class Screen {
public:
    static constexpr int kReferenceWidth = 768;
    static constexpr int kReferenceHeight = 1366;

    static int width() { return width_; }
    static int height() { return height_; }
    static void SetSize(int width, int height) {
        width_ = width > 0 ? width : 1;
        height_ = height > 0 ? height : 1;
    }
    // Pixels per reference pixel: the whole reference area stays visible.
    static float referenceScale() {
        const float sx = static_cast<float>(width_) / kReferenceWidth;
        const float sy = static_cast<float>(height_) / kReferenceHeight;
        return sx < sy ? sx : sy;
    }

private:
    static inline int width_ = kReferenceWidth;
    static inline int height_ = kReferenceHeight;
};

}  // namespace qf
