/*
 * Lists the five circuit codes, 15 to 19, in ascending order.
 */
#include "world/Flags.h"

const std::vector<Int> Flags::circuitGroups = {CIRCUIT_ONE, CIRCUIT_TWO, CIRCUIT_THREE, CIRCUIT_FOUR, CIRCUIT_FIVE};
