// OpenCV's core, linked from its static archive, names three GLX functions for its OpenGL interop,
// which the engine never uses. Defined here, they keep libGLX and the six X11 libraries behind it
// out of every run's start; each answers "no OpenGL".
extern "C" {
void* glXGetProcAddressARB(const unsigned char*) { return nullptr; }
void* glXGetCurrentDisplay() { return nullptr; }
void* glXGetCurrentContext() { return nullptr; }
}
