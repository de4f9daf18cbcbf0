#pragma once

namespace talvora {

// A colour with straight (not premultiplied) alpha; each component runs from 0 to 1.
struct Rgba {
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;
    float alpha = 1.0f;
    bool operator==(const Rgba&) const = default;

    constexpr Rgba with_alpha(float a) const { return Rgba{red, green, blue, a}; }
};

}  // namespace talvora
