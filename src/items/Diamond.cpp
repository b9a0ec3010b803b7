#include "items/Diamond.h"

Diamond::Diamond() {
    width = 40;
    height = 40;
}
