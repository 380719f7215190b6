// The desktop links Debian's libstb, which already holds the PNG writer; the
// browser build has no such library and compiles the writer here, once.
#ifdef __EMSCRIPTEN__
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#endif
