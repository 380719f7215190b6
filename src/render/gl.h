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

// A program of the two shaders; 0 and `error` ("<what>: ...") if either does not compile or they
// do not link.
inline GLuint linkProgram(const char* vertexBody, const char* fragmentBody, std::string& error,
                          const char* defines = "", const char* what = "shader") {
    const GLuint vertex = compileShader(GL_VERTEX_SHADER, vertexBody, error, defines, what);
    if (!vertex) {
        return 0;
    }
    const GLuint fragment = compileShader(GL_FRAGMENT_SHADER, fragmentBody, error, defines, what);
    if (!fragment) {
        glDeleteShader(vertex);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        error = std::string(what) + " link: " + log;
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace render::gl
