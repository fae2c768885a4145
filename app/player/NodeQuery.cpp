/*
 * Looks nodes up by a slash-separated path and reads their geometry, visibility, picture and
 * numbered properties for scripts and dumps. findNode splits the path and hands the parts to a
 * recursive search. The box, centre and property readers take the node it found and change nothing
 * in the tree, so they can be called in any order and at any time between frames.
 */
#include "player/NodeQuery.h"

#include <vector>

#include "engine/Menu.h"
#include "engine/Sprite.h"

namespace player {

namespace {

// The first descendant of `node` named `parts[i]` whose descendants match the rest.
engine::Node* matchFrom(engine::Node* node, const std::vector<std::string_view>& parts, size_t i) {
    for (engine::Node* child : node->childrenInDrawingOrder()) {
        if (child->name() == parts[i]) {
            if (i + 1 == parts.size()) return child;
            if (engine::Node* found = matchFrom(child, parts, i + 1)) return found;
        }
        // Looks for the same part deeper down, which lets a part match at any depth: "a/b" also
        // finds a b that sits two levels below a.
        if (engine::Node* found = matchFrom(child, parts, i)) return found;
    }
    return nullptr;
}

}  // namespace

engine::Node* findNode(engine::Node* root, std::string_view path) {
    if (!root || path.empty()) return nullptr;
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t slash = path.find('/', start);
        // On the last part slash is npos, and the huge count that results makes substr take the
        // rest of the path.
        const std::string_view part = path.substr(start, slash - start);
        // An empty part, as in "/a", "a//b" or "a/", makes the whole path match nothing.
        if (part.empty()) return nullptr;
        parts.push_back(part);
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return matchFrom(root, parts, 0);
}

engine::Rect worldBoundingBox(const engine::Node& node) {
    const engine::Size size = node.contentSize();
    return node.nodeToWorldTransform().applyToRect(engine::Rect(0, 0, size.width, size.height));
}

engine::Vec2 nodeCentre(const engine::Node& node) {
    return worldBoundingBox(node).center();
}

bool shownOnScreen(const engine::Node& node) {
    for (const engine::Node* n = &node; n; n = n->parent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

std::string textureOf(const engine::Node& node) {
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node)) {
        return sprite->textureName();
    }
    if (const auto* item = dynamic_cast<const engine::MenuItemImage*>(&node)) {
        if (const engine::Sprite* normal = item->normalImage()) return normal->textureName();
    }
    return {};
}

// Numbers come out as double whatever the node stores. A node without a picture still answers
// "texture", with empty text, so nullopt means an unknown name and nothing else.
std::optional<Value> nodeProperty(const engine::Node& node, std::string_view prop) {
    if (prop == "x") return Value(double(node.position().x));
    if (prop == "y") return Value(double(node.position().y));
    if (prop == "scale_x") return Value(double(node.scaleX()));
    if (prop == "scale_y") return Value(double(node.scaleY()));
    if (prop == "rotation") return Value(double(node.rotation()));
    if (prop == "opacity") return Value(double(node.opacity()));
    if (prop == "visible") return Value(node.isVisible());
    if (prop == "z") return Value(double(node.localZOrder()));
    if (prop == "texture") return Value(textureOf(node));
    return std::nullopt;
}

}  // namespace player
