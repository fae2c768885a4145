// Finding nodes of the running scene by name and reading their properties, as scripts and
// dumps see them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "player/Value.h"

namespace player {

// The first node below `root` named by `path` ("a/b/c": each part a descendant of the one
// before), depth first in drawing order (a node before its children; children by z, then in the
// order they were added). `root` itself is not a candidate. Null when nothing matches.
engine::Node* findNode(engine::Node* root, std::string_view path);

// The node's content rectangle through its node-to-world transform, axis aligned: design points
// of the screen (the scene sits at the origin, unscaled).
engine::Rect worldBoundingBox(const engine::Node& node);
// The point `@NAME` stands for: the centre of the world bounding box.
engine::Vec2 nodeCentre(const engine::Node& node);
// The node and all its ancestors are visible.
bool shownOnScreen(const engine::Node& node);

// File name of the picture a sprite shows (a button: its normal picture); "" otherwise.
std::string textureOf(const engine::Node& node);
// x y scale_x scale_y rotation opacity visible z texture; nullopt for any other name.
std::optional<Value> nodeProperty(const engine::Node& node, std::string_view prop);

}  // namespace player
