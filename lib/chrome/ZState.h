#pragma once

#include <cstdint>

// Where the host has docked one of its window areas; stored for the host, with no behaviour.
enum ZState : std::int32_t {
    ZDockLeft = 0,
    ZDockTop = 1,
    ZDockRight = 2,
    ZBottom = 3,
};
