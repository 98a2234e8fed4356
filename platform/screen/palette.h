// The sixteen colours of the screen as RGB, the only place colour numbers become colours.
#pragma once

#include <array>
#include <cstdint>

struct Rgb {
    std::uint8_t r, g, b;
};

// Colour 0 black to 15 white, the standard 16-colour palette, never changed.
extern const std::array<Rgb, 16> PALETTE;
