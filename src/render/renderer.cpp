#include "render/renderer.h"

#include "render/gl.h"
#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/camera.h"
#include "platform/renderable.h"
#include "render/meshes.h"
#include "render/ui.h"

namespace render {

using platform::Vec3;

namespace {

// The GLSL ES 3.00 subset; only the version line is desktop's. Lighting and
// fog are worked out per vertex: on a software rasteriser the fragments are the
// cost, and the game's flat-faced meshes lose nothing by it.
const char* const kVertexShader = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec3 color;
uniform mat4 model;
uniform mat4 viewProjection;
uniform mat3 normalMatrix;
uniform vec4 materialColor;
uniform int mode;  // 0 lit, 1 unlit, 2 shadow (vertex colour is its strength)
uniform vec3 towardsLight;
uniform vec3 lightColor;
uniform vec3 ambientColor;
uniform vec3 cameraPosition;
uniform vec3 fogColor;
uniform float fogDensity;
out vec4 shade;
void main() {
    vec4 world = model * vec4(position, 1.0);
    gl_Position = viewProjection * world;
    if (mode == 2) {
        shade = vec4(0.0, 0.0, 0.0, materialColor.a * color.r);
        return;
    }
    vec3 base = materialColor.rgb * color;
    if (mode == 1) {
        shade = vec4(base, materialColor.a);
        return;
    }
    vec3 n = normalize(normalMatrix * normal);
    float diffuse = max(dot(n, towardsLight), 0.0);
    // Sky above, ground bounce below.
    float hemisphere = 0.75 + 0.25 * n.y;
    vec3 lit = base * (ambientColor * hemisphere + lightColor * diffuse);
    float fog = 1.0 - exp(-fogDensity * length(world.xyz - cameraPosition));
    shade = vec4(mix(lit, fogColor, clamp(fog, 0.0, 0.6)), materialColor.a);
}
)";

const char* const kFragmentShader = R"(
precision mediump float;
in vec4 shade;
out vec4 fragmentColor;
void main() {
    fragmentColor = shade;
}
)";

unsigned compile(GLenum kind, const char* body, std::string& error) {
    const std::string source = std::string(gl::kShaderVersionLine) + body;
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string("shader: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

struct Renderer::GpuMesh {
    std::weak_ptr<const platform::Mesh> source;
    GLuint vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
    GLsizei indexCount = 0;
    long lastUsed = 0;
    Vec3 centre{0.0f};  // bounding sphere in the mesh's own space
    float radius = 0;
    ~GpuMesh() {
        glDeleteBuffers(1, &vertexBuffer);
        glDeleteBuffers(1, &indexBuffer);
        glDeleteVertexArrays(1, &vertexArray);
    }
};

struct Renderer::Uniforms {
    GLint model, viewProjection, normalMatrix, materialColor, mode, towardsLight, lightColor, ambientColor,
        cameraPosition, fogColor, fogDensity;
};

Renderer::Renderer() = default;

Renderer::~Renderer() {
    meshes_.clear();
    painter_.reset();
    if (program_) {
        glDeleteProgram(program_);
    }
}

bool Renderer::initialise(std::string& error) {
    const GLuint vertex = compile(GL_VERTEX_SHADER, kVertexShader, error);
    if (!vertex) {
        return false;
    }
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, kFragmentShader, error);
    if (!fragment) {
        glDeleteShader(vertex);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program_, sizeof log, nullptr, log);
        error = std::string("shader link: ") + log;
        return false;
    }
    uniforms_ = std::make_unique<Uniforms>();
    const auto at = [&](const char* name) { return glGetUniformLocation(program_, name); };
    *uniforms_ = Uniforms{at("model"),          at("viewProjection"), at("normalMatrix"), at("materialColor"),
                          at("mode"),           at("towardsLight"),   at("lightColor"),   at("ambientColor"),
                          at("cameraPosition"), at("fogColor"),       at("fogDensity")};
    shadowMesh_ = shadowDisc();
    painter_ = std::make_unique<WidgetPainter>();
    if (!painter_->initialise(error)) {
        return false;
    }
    ready_ = true;
    return true;
}

void Renderer::setDrawableSize(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    area_ = ScreenArea::fill(static_cast<float>(width_), static_cast<float>(height_));
}

const Renderer::GpuMesh* Renderer::upload(const std::shared_ptr<const platform::Mesh>& mesh) {
    if (!mesh || mesh->indices.empty()) {
        return nullptr;
    }
    auto found = meshes_.find(mesh.get());
    if (found != meshes_.end()) {
        // The same address may belong to a new mesh once the old one is gone.
        if (found->second->source.lock() == mesh) {
            found->second->lastUsed = frames_;
            return found->second.get();
        }
        meshes_.erase(found);
    }
    auto gpu = std::make_unique<GpuMesh>();
    gpu->source = mesh;
    gpu->lastUsed = frames_;
    glGenVertexArrays(1, &gpu->vertexArray);
    glBindVertexArray(gpu->vertexArray);
    glGenBuffers(1, &gpu->vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, gpu->vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(platform::Vertex)),
                 mesh->vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &gpu->indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu->indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)), mesh->indices.data(),
                 GL_STATIC_DRAW);
    const GLsizei stride = sizeof(platform::Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(platform::Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(platform::Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(platform::Vertex, color)));
    glBindVertexArray(0);
    gpu->indexCount = static_cast<GLsizei>(mesh->indices.size());
    Vec3 low(1e30f), high(-1e30f);
    for (const platform::Vertex& vertex : mesh->vertices) {
        low = glm::min(low, vertex.position);
        high = glm::max(high, vertex.position);
    }
    gpu->centre = (low + high) * 0.5f;
    for (const platform::Vertex& vertex : mesh->vertices) {
        gpu->radius = std::max(gpu->radius, glm::length(vertex.position - gpu->centre));
    }
    const GpuMesh* result = gpu.get();
    meshes_[mesh.get()] = std::move(gpu);
    return result;
}

void Renderer::forgetUnusedMeshes() {
    // Meshes of objects that have gone are freed a while after their last use.
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second->source.expired() || frames_ - it->second->lastUsed > 600) {
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

namespace {

// How much larger than life a highlighted ball is drawn so that it is at least
// its minimum size on screen.
float highlightScale(const platform::BallHighlight& highlight, float radius, float distance, float focalPixels,
                     float screenScale) {
    const float pixels = 2.0f * radius * focalPixels / std::max(distance, 0.01f);
    const float wanted = highlight.minimumPixels * screenScale;
    return pixels >= wanted || pixels <= 0 ? 1.0f : wanted / pixels;
}

// A jump this long between two drawn frames is a reset, not flight.
constexpr float kTrailBreak = 4.0f;

}  // namespace

void Renderer::followHighlightedBalls(platform::Runtime& runtime) {
    for (platform::BallHighlight* highlight : runtime.findComponents<platform::BallHighlight>()) {
        const Vec3 now = highlight->gameObject().transform().position();
        std::vector<Vec3>& recent = highlight->recent;
        if (!recent.empty() && glm::length(now - recent.back()) > kTrailBreak) {
            recent.clear();
            highlight->bounceFramesLeft = 0;
        }
        if (recent.size() >= 2) {
            // A bounce: falling over the last frames, rising now, near the ground.
            const float before = recent[recent.size() - 1].y - recent[recent.size() - 2].y;
            const float after = now.y - recent.back().y;
            if (before < -0.005f && after > 0.0f && recent.back().y < 0.35f) {
                highlight->bouncePoint = recent.back();
                highlight->bounceFramesLeft = highlight->bounceMarkFrames;
            }
        }
        if (recent.empty() || now != recent.back()) {
            recent.push_back(now);
        }
        const std::size_t keep = static_cast<std::size_t>(std::max(highlight->trailFrames, 2));
        if (recent.size() > keep) {
            recent.erase(recent.begin(), recent.end() - static_cast<std::ptrdiff_t>(keep));
        }
        if (highlight->bounceFramesLeft > 0) {
            --highlight->bounceFramesLeft;
        }
    }
}

void Renderer::drawScene(platform::Runtime& runtime, const glm::mat4& viewProjection, Vec3 cameraPosition,
                         float focalPixels) {
    const Uniforms& u = *uniforms_;
    // Minimum sizes are given per 720 lines of screen.
    const float screenScale = area_.height / 720.0f;
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
    glUniform3fv(u.cameraPosition, 1, &cameraPosition[0]);

    struct Draw {
        const GpuMesh* mesh;
        glm::mat4 model;
        const platform::Material* material;
    };
    // The view's six planes (left, right, bottom, top, near, far), pointing inwards.
    std::array<glm::vec4, 6> planes;
    const glm::mat4 m = glm::transpose(viewProjection);
    for (int i = 0; i < 3; ++i) {
        planes[static_cast<std::size_t>(i * 2)] = m[3] + m[i];
        planes[static_cast<std::size_t>(i * 2 + 1)] = m[3] - m[i];
    }
    for (glm::vec4& plane : planes) {
        plane /= glm::length(Vec3(plane));
    }
    const auto visible = [&](const GpuMesh& mesh, const glm::mat4& model) {
        const Vec3 centre = Vec3(model * glm::vec4(mesh.centre, 1.0f));
        const float scale =
            std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
        const float radius = mesh.radius * scale;
        for (const glm::vec4& plane : planes) {
            if (glm::dot(Vec3(plane), centre) + plane.w < -radius) {
                return false;
            }
        }
        return true;
    };
    std::vector<Draw> opaque, background, blended;
    std::vector<std::pair<Vec3, float>> shadows;  // position, radius
    struct Highlighted {
        const platform::BallHighlight* highlight;
        const GpuMesh* mesh;
        const platform::Material* material;
        Vec3 position;
        float radius;
    };
    std::vector<Highlighted> highlighted;
    for (platform::GameObject* object : runtime.objects()) {
        if (!object->activeInHierarchy()) {
            continue;
        }
        for (const auto& component : object->components()) {
            if (auto* renderer = dynamic_cast<platform::MeshRenderer*>(component.get())) {
                if (!renderer->enabled || !renderer->material) {
                    continue;
                }
                const GpuMesh* gpu = upload(renderer->mesh);
                if (!gpu) {
                    continue;
                }
                Draw draw{gpu, object->transform().localToWorldMatrix(), renderer->material.get()};
                if (auto* highlight = object->getComponent<platform::BallHighlight>();
                    highlight && highlight->enabled) {
                    highlighted.push_back(
                        Highlighted{highlight, gpu, renderer->material.get(), object->transform().position(),
                                    gpu->radius * glm::length(Vec3(draw.model[0]))});
                }
                if (!visible(*gpu, draw.model)) {
                    ++statistics_.culled;
                    continue;
                }
                if (renderer->material->color.a < 0.999f) {
                    blended.push_back(draw);
                } else {
                    (renderer->material->unlit ? background : opaque).push_back(draw);
                }
            } else if (auto* shadow = dynamic_cast<platform::BlobShadow*>(component.get())) {
                if (shadow->enabled) {
                    float radius = shadow->radius;
                    if (auto* highlight = object->getComponent<platform::BallHighlight>();
                        highlight && highlight->enabled) {
                        // The ball's shadow grows with the ball, so it can be judged from afar too.
                        const Vec3 ground(object->transform().position().x, 0.0f, object->transform().position().z);
                        radius *= highlightScale(*highlight, radius, glm::length(ground - cameraPosition),
                                                 focalPixels, screenScale);
                    }
                    shadows.emplace_back(object->transform().position(), radius);
                }
            }
        }
    }

    const auto submit = [&](const Draw& draw) {
        const glm::mat3 linear(draw.model);
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
        glUniformMatrix4fv(u.model, 1, GL_FALSE, &draw.model[0][0]);
        glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, &normalMatrix[0][0]);
        const platform::Color& c = draw.material->color;
        glUniform4f(u.materialColor, c.r, c.g, c.b, c.a);
        glUniform1i(u.mode, draw.material->unlit ? 1 : 0);
        // A mirroring transform turns the winding round once more.
        glFrontFace(glm::determinant(linear) < 0 ? GL_CCW : GL_CW);
        glBindVertexArray(draw.mesh->vertexArray);
        glDrawElements(GL_TRIANGLES, draw.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
        ++statistics_.drawCalls;
        statistics_.triangles += draw.mesh->indexCount / 3;
    };

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    for (const Draw& draw : opaque) {
        submit(draw);
    }
    // Unlit backdrops (the sky) last among the opaque: the depth test then skips
    // every pixel the ground and stands already cover.
    for (const Draw& draw : background) {
        submit(draw);
    }

    // Shadows lie on the ground; they soften and fade
    // as their object rises, so a ball in flight shows how high it is.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-2.0f, -2.0f);
    if (const GpuMesh* disc = upload(shadowMesh_)) {
        glBindVertexArray(disc->vertexArray);
        glUniform1i(u.mode, 2);
        for (const auto& [position, radius] : shadows) {
            const float height = std::max(0.0f, position.y);
            const float strength = 0.5f * std::clamp(1.0f - height / 30.0f, 0.2f, 1.0f);
            const float size = radius * (1.0f + std::min(height, 20.0f) * 0.04f);
            // On the strip the ground is the pitch's top; elsewhere the outfield at 0.
            const bool onPitch = std::abs(position.x) <= kPitchHalfWidth && position.z >= kPitchStartZ &&
                                 position.z <= kPitchEndZ;
            const float ground = (onPitch ? kPitchTop : 0.0f) + 0.008f;
            glm::mat4 model = glm::translate(glm::mat4(1.0f), Vec3(position.x, ground, position.z));
            model = glm::scale(model, Vec3(size, 1, size));
            const glm::mat3 normalMatrix(1.0f);
            glUniformMatrix4fv(u.model, 1, GL_FALSE, &model[0][0]);
            glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, &normalMatrix[0][0]);
            glUniform4f(u.materialColor, 0, 0, 0, strength);
            glDrawElements(GL_TRIANGLES, disc->indexCount, GL_UNSIGNED_INT, nullptr);
            ++statistics_.drawCalls;
        }
    }
    // Where a highlighted ball last bounced: a mark on the ground, fading out.
    if (const GpuMesh* disc = upload(shadowMesh_)) {
        glBindVertexArray(disc->vertexArray);
        glUniform1i(u.mode, 1);
        for (const Highlighted& ball : highlighted) {
            const platform::BallHighlight& h = *ball.highlight;
            if (h.bounceFramesLeft <= 0) {
                continue;
            }
            const Vec3 point = h.bouncePoint;
            const bool onPitch = std::abs(point.x) <= kPitchHalfWidth && point.z >= kPitchStartZ &&
                                 point.z <= kPitchEndZ;
            const Vec3 ground(point.x, (onPitch ? kPitchTop : 0.0f) + 0.01f, point.z);
            const float size =
                2.2f * ball.radius *
                highlightScale(h, ball.radius, glm::length(ground - cameraPosition), focalPixels, screenScale);
            glm::mat4 model = glm::translate(glm::mat4(1.0f), ground);
            model = glm::scale(model, Vec3(size, 1, size));
            const glm::mat3 normalMatrix(1.0f);
            glUniformMatrix4fv(u.model, 1, GL_FALSE, &model[0][0]);
            glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, &normalMatrix[0][0]);
            const float fade = std::min(1.0f, static_cast<float>(h.bounceFramesLeft) / 20.0f);
            glUniform4f(u.materialColor, h.bounceColor.r, h.bounceColor.g, h.bounceColor.b, 0.85f * fade);
            glDrawElements(GL_TRIANGLES, disc->indexCount, GL_UNSIGNED_INT, nullptr);
            ++statistics_.drawCalls;
        }
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
    for (const Draw& draw : blended) {
        submit(draw);
    }

    // Highlighted balls: a fading trail, then a dark rim (the back faces of a
    // slightly larger copy) and the ball itself at its minimum on-screen size.
    const auto drawBall = [&](const GpuMesh& mesh, Vec3 position, float scale, const platform::Color& color,
                              int mode) {
        glm::mat4 model = glm::translate(glm::mat4(1.0f), position);
        model = glm::scale(model, Vec3(scale));
        const glm::mat3 normalMatrix(1.0f);
        glUniformMatrix4fv(u.model, 1, GL_FALSE, &model[0][0]);
        glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, &normalMatrix[0][0]);
        glUniform4f(u.materialColor, color.r, color.g, color.b, color.a);
        glUniform1i(u.mode, mode);
        glBindVertexArray(mesh.vertexArray);
        glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
        ++statistics_.drawCalls;
    };
    for (const Highlighted& ball : highlighted) {
        const platform::BallHighlight& h = *ball.highlight;
        const float distance = glm::length(ball.position - cameraPosition);
        const float scale = highlightScale(h, ball.radius, distance, focalPixels, screenScale);
        const std::size_t count = h.recent.size();
        for (std::size_t i = 0; i + 1 < count; ++i) {
            const float age = static_cast<float>(count - 1 - i) / static_cast<float>(count);
            platform::Color color = h.trailColor;
            color.a = 0.55f * (1.0f - age);
            const float pointScale =
                highlightScale(h, ball.radius, glm::length(h.recent[i] - cameraPosition), focalPixels, screenScale);
            drawBall(*ball.mesh, h.recent[i], pointScale * (1.0f - 0.5f * age), color, 1);
        }
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        const float radiusPixels = ball.radius * scale * focalPixels / std::max(distance, 0.01f);
        const float rim = std::max(0.3f, 1.5f / std::max(radiusPixels, 0.1f));
        glCullFace(GL_FRONT);
        drawBall(*ball.mesh, ball.position, scale * (1.0f + rim), h.outline, 1);
        glCullFace(GL_BACK);
        drawBall(*ball.mesh, ball.position, scale, ball.material->color, 0);
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void Renderer::drawFrame(platform::Runtime& runtime) {
    if (!ready_) {
        return;
    }
    ++frames_;
    statistics_ = FrameStatistics{};
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width_, height_);
    glClearColor(0, 0, 0, 1);
    gl::clearDepth(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    glUseProgram(program_);
    const Uniforms& u = *uniforms_;
    // The sun: the first enabled light, or one from above and behind the bowler.
    Vec3 towardsLight = glm::normalize(Vec3(0.45f, 0.75f, -0.5f));
    platform::Color lightColor{1.0f, 0.97f, 0.9f, 1}, ambient{0.42f, 0.45f, 0.52f, 1};
    float intensity = 1.0f;
    for (platform::DirectionalLight* light : runtime.findComponents<platform::DirectionalLight>()) {
        if (light->enabled) {
            towardsLight = -light->gameObject().transform().forward();
            lightColor = light->color;
            ambient = light->ambient;
            intensity = light->intensity;
            break;
        }
    }
    glUniform3fv(u.towardsLight, 1, &towardsLight[0]);
    glUniform3f(u.lightColor, lightColor.r * intensity, lightColor.g * intensity, lightColor.b * intensity);
    glUniform3f(u.ambientColor, ambient.r, ambient.g, ambient.b);
    glUniform3f(u.fogColor, 0.74f, 0.82f, 0.92f);
    glUniform1f(u.fogDensity, 0.0022f);

    followHighlightedBalls(runtime);

    // The logical screen in framebuffer pixels, GL's origin bottom-left.
    const float screenX = area_.x;
    const float screenY = static_cast<float>(height_) - area_.y - area_.height;
    glEnable(GL_SCISSOR_TEST);
    for (platform::Camera* camera : runtime.enabledCameras()) {
        const platform::Rect& v = camera->viewport;
        const int x = static_cast<int>(std::lround(screenX + v.x * area_.width));
        const int y = static_cast<int>(std::lround(screenY + v.y * area_.height));
        const int w = static_cast<int>(std::lround(v.width * area_.width));
        const int h = static_cast<int>(std::lround(v.height * area_.height));
        if (w <= 0 || h <= 0) {
            continue;
        }
        glViewport(x, y, w, h);
        glScissor(x, y, w, h);
        const platform::Color& clear = camera->clearColor;
        glClearColor(clear.r, clear.g, clear.b, 1);
        glClear(camera->clearsColor ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_DEPTH_BUFFER_BIT);
        ++statistics_.cameras;
        const float focalPixels =
            static_cast<float>(h) / (2.0f * std::tan(glm::radians(camera->fieldOfView) * 0.5f));
        drawScene(runtime, camera->projectionMatrix() * camera->viewMatrix(),
                  camera->gameObject().transform().position(), focalPixels);
    }
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width_, height_);
    glUseProgram(0);

    statistics_.widgets = painter_->draw(runtime, area_, width_, height_);
    if (frames_ % 300 == 0) {
        forgetUnusedMeshes();
    }
}

std::vector<std::uint8_t> Renderer::readPixels(int& width, int& height) const {
    width = width_;
    height = height_;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width_) * height_ * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL's rows run from the bottom; pictures run from the top.
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    std::vector<std::uint8_t> line(row);
    for (int top = 0, bottom = height_ - 1; top < bottom; ++top, --bottom) {
        std::uint8_t* a = pixels.data() + static_cast<std::size_t>(top) * row;
        std::uint8_t* b = pixels.data() + static_cast<std::size_t>(bottom) * row;
        std::copy(a, a + row, line.data());
        std::copy(b, b + row, a);
        std::copy(line.data(), line.data() + row, b);
    }
    for (std::size_t i = 3; i < pixels.size(); i += 4) {
        pixels[i] = 255;  // the picture is opaque whatever the blending left in alpha
    }
    return pixels;
}

bool Renderer::writePng(const std::string& path, std::string& error) const {
    int width = 0, height = 0;
    const std::vector<std::uint8_t> pixels = readPixels(width, height);
    if (!stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4)) {
        error = "could not write " + path;
        return false;
    }
    return true;
}

}  // namespace render
