#pragma once
// The one place that knows which OpenGL the build draws with: desktop OpenGL 3.3
// core through libepoxy, or OpenGL ES 3.0 (WebGL2) in the browser. The shaders
// keep to the GLSL ES 3.00 subset, so only their version line differs.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include <string>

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

// One shader of the version this build draws with, `defines` after the version line; 0 and
// `error` ("<what>: <the compiler's log>") when it does not compile.
inline GLuint compileShader(GLenum kind, const char* body, std::string& error, const char* defines = "",
                            const char* what = "shader") {
    const std::string source = std::string(kShaderVersionLine) + defines + body;
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string(what) + ": " + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace render::gl
