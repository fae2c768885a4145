// The view: a window (or an off-screen surface) in pixels and the design resolution stretched
// over it in both directions.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Geometry.h"

namespace engine {

enum class ResolutionPolicy { ExactFit };

struct GLContextAttrs {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

class GLView {
public:
    GLView(std::string name, Size framePixels) : name_(std::move(name)), frame_(framePixels) {}
    virtual ~GLView() = default;
    // Made by the backend that is running; null when no backend installed a factory.
    static std::unique_ptr<GLView> create(std::string_view name);
    using Factory = std::function<std::unique_ptr<GLView>(std::string_view name)>;
    static void setFactory(Factory f);
    static void setContextAttrs(GLContextAttrs attrs);
    static GLContextAttrs contextAttrs();

    const std::string& name() const { return name_; }
    Size frameSize() const { return frame_; }
    void setFrameSize(Size s) { frame_ = s; }
    void setDesignResolutionSize(float w, float h, ResolutionPolicy policy);
    Size designResolutionSize() const { return design_; }
    // Window pixels (origin top left) to design points (origin bottom left).
    Vec2 windowToDesign(Vec2 px) const;

private:
    std::string name_;
    Size frame_;
    Size design_{0, 0};
};

}  // namespace engine
