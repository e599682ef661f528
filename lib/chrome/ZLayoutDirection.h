#pragma once

#include <cstdint>

// The axis along which a resize bar resizes its area.
enum ZLayoutDirection : std::int32_t {
    // The bar lies horizontally and resizes up and down.
    ZLayoutVertical = 0,
    // The bar stands vertically and resizes left and right.
    ZLayoutHorizontal = 1,
};
