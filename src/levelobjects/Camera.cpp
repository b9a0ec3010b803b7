#include "levelobjects/Camera.h"

#include "world/Sprites.h"

Camera::Camera() { type = Sprites::CAMERA; }
