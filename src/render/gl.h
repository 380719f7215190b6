#pragma once
// The one place that knows which OpenGL the build draws with: desktop OpenGL 3.3
// core through libepoxy, or OpenGL ES 3.0 (WebGL2) in the browser. The shaders
// keep to the GLSL ES 3.00 subset, so only their version line differs.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace render::gl {

#ifdef __EMSCRIPTEN__
inline constexpr const char* kShaderVersionLine = "#version 300 es\n";
inline void clearDepth(float depth) {
    glClearDepthf(depth);
}
#else
inline constexpr const char* kShaderVersionLine = "#version 330 core\n";
inline void clearDepth(float depth) {
    glClearDepth(depth);
}
#endif

}  // namespace render::gl
