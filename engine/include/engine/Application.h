// The application interface the backends drive.
#pragma once

namespace engine {

class Application {
public:
    virtual ~Application() = default;
    virtual void initGLContextAttrs() {}
    // Called once when the engine is ready.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace engine
