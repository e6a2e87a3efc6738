#pragma once
/// The application base: the program's one object that the platform calls at its moments.

namespace sleigh {

/// Derive once per program. The constructor registers the object as the running application;
/// the platform side calls the virtual operations at launch and at background/foreground.
class Application {
  public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    /// The registered application, or null.
    static Application* getInstance();

    /// Called before any view is created.
    virtual void initGLContextAttrs() {}
    /// Called once when the platform is ready; returns true when launching went well.
    virtual bool applicationDidFinishLaunching() = 0;
    /// The app was hidden.
    virtual void applicationDidEnterBackground() = 0;
    /// The app is shown again.
    virtual void applicationWillEnterForeground() = 0;
};

} // namespace sleigh
