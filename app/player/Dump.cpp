/*
 * Turns a running scene and its state into one JSON text. dumpScene() writes the outer object and
 * its named values, then writeNode() walks the node tree depth first through the same JsonWriter.
 * Since that writer is shared, each function has to close what it opened before it returns, and
 * keys come out in the order of the calls.
 */
#include "player/Dump.h"

#include "engine/Particles.h"
#include "player/Json.h"
#include "player/NodeQuery.h"

namespace player {

namespace {

void writeValue(JsonWriter& w, const Value& v) {
    if (const auto* d = std::get_if<double>(&v)) {
        w.value(*d);
    } else if (const auto* b = std::get_if<bool>(&v)) {
        w.value(*b);
    } else {
        // The last case is taken without a test: std::get throws std::bad_variant_access if the
        // value is not a string.
        w.value(std::string_view(std::get<std::string>(v)));
    }
}

void writeValues(JsonWriter& w, const std::vector<NamedValue>& values) {
    w.beginObject();
    for (const auto& nv : values) {
        w.key(nv.name);
        writeValue(w, nv.value);
    }
    w.endObject();
}

void writeNode(JsonWriter& w, engine::Node& node, const DumpInput& input) {
    w.beginObject();
    w.key("name").value(std::string_view(node.name()));
    w.key("type").value(node.typeName());
    w.key("x").value(node.position().x);
    w.key("y").value(node.position().y);
    w.key("anchor").beginArray().value(node.anchorPoint().x).value(node.anchorPoint().y).endArray();
    w.key("size")
        .beginArray()
        .value(node.contentSize().width)
        .value(node.contentSize().height)
        .endArray();
    w.key("scale_x").value(node.scaleX());
    w.key("scale_y").value(node.scaleY());
    w.key("rotation").value(node.rotation());
    w.key("opacity").value(int(node.opacity()));
    w.key("visible").value(node.isVisible());
    w.key("z").value(node.localZOrder());
    w.key("tag").value(node.tag());
    const std::string texture = textureOf(node);
    w.key("texture");
    if (texture.empty()) {
        w.null();
    } else {
        w.value(std::string_view(texture));
    }
    if (const auto* ps = dynamic_cast<const engine::ParticleSystem*>(&node)) {
        w.key("file").value(std::string_view(ps->fileName()));
    }
    // Calling an empty std::function throws, so a dump without stateOf skips this. A node with no
    // values gets no "state" key rather than an empty object.
    if (input.stateOf) {
        const auto state = input.stateOf(node);
        if (!state.empty()) {
            w.key("state");
            writeValues(w, state);
        }
    }
    const engine::Rect box = worldBoundingBox(node);
    w.key("bbox")
        .beginArray()
        .value(box.origin.x)
        .value(box.origin.y)
        .value(box.size.width)
        .value(box.size.height)
        .endArray();
    w.key("children").beginArray();
    // Recurses once per child inside the open array, so a leaf still writes an empty "children"
    // array.
    for (engine::Node* child : node.childrenInDrawingOrder()) writeNode(w, *child, input);
    w.endArray();
    w.endObject();
}

}  // namespace

std::string dumpScene(const DumpInput& input) {
    JsonWriter w(true);
    w.beginObject();
    w.key("scene").value(std::string_view(input.sceneClass));
    w.key("state");
    writeValues(w, input.state);
    w.key("globals");
    writeValues(w, input.globals);
    w.key("tree");
    if (input.root) {
        writeNode(w, *input.root, input);
    } else {
        w.null();
    }
    w.endObject();
    std::string out = w.take();
    // Added after take(), so the text ends with a newline.
    out += '\n';
    return out;
}

}  // namespace player
