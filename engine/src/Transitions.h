// Compositing of the scene transitions from the pictures of the two scenes (render-target
// textures, stored bottom row first: texture v runs up the design canvas).
#pragma once

#include <cstdint>

#include "engine/Geometry.h"
#include "engine/RenderDevice.h"

namespace engine::transitions {

// A hand from 12 o'clock sweeps the old picture away clockwise, revealing the new one.
void drawRadialClockwise(Renderer& r, Size design, uint32_t oldPicture, uint32_t newPicture,
                         float progress);
// The new picture uncurls downwards over the old one from the top edge.
void drawPageTurnBackward(Renderer& r, Size design, uint32_t oldPicture, uint32_t newPicture,
                          float progress);

}  // namespace engine::transitions
