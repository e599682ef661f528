#pragma once

#include <cstdint>

// The edge of a host window at which a control stands.
enum ZEdge : std::int32_t {
    ZEdgeLeft = 0,
    ZEdgeTop = 1,
    ZEdgeRight = 2,
    ZEdgeBottom = 3,
    ZEdgeNone = 4,
};
