// A scene that exercises the drawing layer: nested, rotated and unevenly scaled sprites, colour
// layers, a menu with an image button, a particle system, running actions and a picture drawn
// through a render target. Its pictures are made in code, so it needs no asset files.
#pragma once

#include <functional>
#include <memory>

#include "engine/Application.h"
#include "engine/Node.h"
#include "engine/Texture.h"

namespace demo {

// Puts the demo's pictures into the cache under their names ("demo_checker.png", ...).
void addDemoPictures(engine::TextureCache& cache);
// Needs the pictures and a view. `onButton` runs when the image button is tapped.
std::shared_ptr<engine::Scene> createDemoScene(std::function<void()> onButton = {});

// The demo as an application: makes the view, sets the design size, shows the scene.
class DemoApp : public engine::Application {
public:
    explicit DemoApp(std::function<void()> onButton = {}) : onButton_(std::move(onButton)) {}
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    std::function<void()> onButton_;
};

}  // namespace demo
