/*
 * Creates the platform view through an installed factory and maps window pixels to design
 * coordinates.
 */
#include "engine/GLView.h"

namespace engine {

namespace {

// A function-local static is built on first use, so the factory can be installed even during
// static initialization.
GLView::Factory& factory() {
    static GLView::Factory f;
    return f;
}

GLContextAttrs& attrs() {
    static GLContextAttrs a;
    return a;
}

}  // namespace

std::unique_ptr<GLView> GLView::create(std::string_view name) {
    return factory() ? factory()(name) : nullptr;
}

void GLView::setFactory(Factory f) {
    factory() = std::move(f);
}

void GLView::setContextAttrs(GLContextAttrs a) {
    attrs() = a;
}

GLContextAttrs GLView::contextAttrs() {
    return attrs();
}

// ExactFit is the only policy: the design canvas covers the frame, stretched in both directions.
void GLView::setDesignResolutionSize(float w, float h, ResolutionPolicy) {
    design_ = {w, h};
}

// Flips y as well as scaling. With a 200x100 frame and a 400x300 design, pixel (50, 25) becomes
// (100, 225).
Vec2 GLView::windowToDesign(Vec2 px) const {
    const Size design = design_.width > 0 && design_.height > 0 ? design_ : frame_;
    if (frame_.width <= 0 || frame_.height <= 0) return {px.x, design.height - px.y};
    return {px.x * design.width / frame_.width,
            design.height - px.y * design.height / frame_.height};
}

}  // namespace engine
