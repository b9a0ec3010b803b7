#pragma once

#include <vector>

#include "platform/Numbers.h"

// Codes of a level cell's flag byte, and the field numbers of a texture
// pack's seven-integer image record. The values are part of the level file
// format and must not be renumbered.
class Flags {
public:
    static constexpr Int NONE = 0;
    static constexpr Int LEFT = 1;
    static constexpr Int RIGHT = 2;
    static constexpr Int UP = 3;
    static constexpr Int DOWN = 4;
    static constexpr Int UP_LEFT = 5;
    static constexpr Int UP_RIGHT = 6;
    static constexpr Int DOWN_LEFT = 7;
    static constexpr Int DOWN_RIGHT = 8;
    static constexpr Int RANDOM = 9;
    static constexpr Int LAYER_ONE = 10;
    static constexpr Int LAYER_TWO = 11;
    static constexpr Int LAYER_THREE = 12;
    static constexpr Int LAYER_FIVE = 13;  // five takes the lower number
    static constexpr Int LAYER_FOUR = 14;
    static constexpr Int CIRCUIT_ONE = 15;
    static constexpr Int CIRCUIT_TWO = 16;
    static constexpr Int CIRCUIT_THREE = 17;
    static constexpr Int CIRCUIT_FOUR = 18;
    static constexpr Int CIRCUIT_FIVE = 19;
    static constexpr Int SPIKE_LEFT = 20;
    static constexpr Int SPIKE_RIGHT = 21;
    static constexpr Int SPIKE_UP = 22;
    static constexpr Int SPIKE_DOWN = 23;
    static constexpr Int LAYER_GROUND = 24;
    static constexpr Int NUM_FLAGS = 25;

    static constexpr Int DATA_LEFT = 0;
    static constexpr Int DATA_TOP = 1;
    static constexpr Int DATA_WIDTH = 2;
    static constexpr Int DATA_HEIGHT = 3;
    static constexpr Int DATA_COLUMNS = 4;
    static constexpr Int DATA_ROWS = 5;
    static constexpr Int DATA_NUM_FRAMES = 6;
    static constexpr Int NUM_DATA = 7;

    static const std::vector<Int> circuitGroups;

    // The six layer codes: 10 to 14 and 24.
    static constexpr bool isLayer(Int flag) {
        return (flag >= LAYER_ONE && flag <= LAYER_FOUR) || flag == LAYER_GROUND;
    }
    static constexpr bool isValid(Int flag) { return flag >= 0 && flag < NUM_FLAGS; }
};
