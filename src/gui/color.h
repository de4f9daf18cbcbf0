#pragma once

namespace talvora {

// A colour with straight (not premultiplied) alpha; each component runs from 0 to 1. A
// brightened hover colour may go above 1: it is clamped only where it reaches the toolkit.
struct Rgba {
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;
    float alpha = 1.0f;
    bool operator==(const Rgba&) const = default;

    constexpr Rgba with_alpha(float a) const { return Rgba{red, green, blue, a}; }

    // An opaque colour from 8-bit components, each divided by 255.
    static constexpr Rgba rgb8(int r, int g, int b) {
        return Rgba{static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                    static_cast<float>(b) / 255.0f, 1.0f};
    }
    static constexpr Rgba transparent() { return Rgba{0.0f, 0.0f, 0.0f, 0.0f}; }
};

}  // namespace talvora
