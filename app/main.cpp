// The quillane binary: the game in a window, or headless from a script, the monkey or the demo.
#include "player/Main.h"

#if defined(__SANITIZE_ADDRESS__)
// Leaks that the desktop's system libraries leave when SDL opens video and audio (a session
// bus, the X connection, the GL driver) and the Java VM keeps; none of them is the game's.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:libX11.so\n"
           "leak:libxcb.so\n"
           "leak:libGLX\n"
           "leak:libGL.so\n"
           "leak:libEGL\n"
           "leak:_dri.so\n"
           "leak:libasound.so\n"
           "leak:libpulse\n"
           "leak:libjvm.so\n"
           "leak:libjava.so\n";
}

// Those libraries are opened by SDL and closed again at exit, and a leak in a closed library
// can no longer be told apart by its name ("<unknown module>"). Keeping them loaded lets the
// suppressions above find them and leaves every other leak reported.
extern "C" int dlclose(void*) {
    return 0;
}
#endif

int main(int argc, char** argv) {
    return player::runMain(argc, argv);
}
