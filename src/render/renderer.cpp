#include "render/renderer.h"

#include "platform/replay_picture.h"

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
// Per copy (instanced): placement, its normal matrix, the material's colour.
layout(location = 3) in vec4 model0;
layout(location = 4) in vec4 model1;
layout(location = 5) in vec4 model2;
layout(location = 6) in vec4 model3;
layout(location = 7) in vec3 normal0;
layout(location = 8) in vec3 normal1;
layout(location = 9) in vec3 normal2;
layout(location = 10) in vec4 materialColor;
uniform mat4 viewProjection;
uniform int mode;  // 0 lit, 1 unlit, 2 shadow (vertex colour is its strength)
uniform vec3 towardsLight;
uniform vec3 lightColor;
uniform vec3 ambientColor;
uniform vec3 cameraPosition;
uniform vec3 fogColor;
uniform float fogDensity;
out vec4 shade;
void main() {
    mat4 model = mat4(model0, model1, model2, model3);
    mat3 normalMatrix = mat3(normal0, normal1, normal2);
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

// The smaller picture of the 3D view stretched over the screen: one triangle that
// covers it, its corners made from the vertex number (no vertex data).
const char* const kStretchVertexShader = R"(
out vec2 at;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    at = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// A software rasteriser (Mesa's, on the desktop) spends as long filtering a
// screenful of texture as drawing the 3D view at 0.6: there the picture is read
// texel by texel. A phone's GPU filters for nothing: there it is smoothed.
const char* const kStretchFragmentShader = R"(
precision mediump float;
uniform sampler2D picture;
in vec2 at;
out vec4 fragmentColor;
void main() {
#ifdef SMOOTH
    fragmentColor = vec4(texture(picture, at).rgb, 1.0);
#else
    fragmentColor = vec4(texelFetch(picture, ivec2(at * vec2(textureSize(picture, 0))), 0).rgb, 1.0);
#endif
}
)";
#ifdef __EMSCRIPTEN__
const char* const kStretchDefines = "#define SMOOTH 1\n";
#else
const char* const kStretchDefines = "";
#endif

unsigned compile(GLenum kind, const char* body, std::string& error, const char* defines = "") {
    const std::string source = std::string(gl::kShaderVersionLine) + defines + body;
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

// A program of the two shaders; 0 (and why) if either does not compile or they do not link.
GLuint link(const char* vertexBody, const char* fragmentBody, std::string& error, const char* defines = "") {
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertexBody, error);
    if (!vertex) {
        return 0;
    }
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentBody, error, defines);
    if (!fragment) {
        glDeleteShader(vertex);
        return 0;
    }
    GLuint program = glCreateProgram();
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
        error = std::string("shader link: ") + log;
        glDeleteProgram(program);
        return 0;
    }
    return program;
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
    GLint viewProjection, mode, towardsLight, lightColor, ambientColor, cameraPosition, fogColor, fogDensity;
};

// One copy of a mesh as the vertex shader reads it (attributes 3 to 10).
struct Renderer::Instance {
    float model[16];
    float normal[9];
    float color[4];
};

// Copies of one mesh drawn with one call: same mode, same winding.
struct Renderer::Batch {
    const GpuMesh* mesh;
    int mode;
    bool mirrored;
    std::vector<Instance> copies;
};

namespace {

constexpr GLuint kFirstInstanceAttribute = 3;
constexpr GLuint kInstanceAttributes = 8;

}  // namespace

Renderer::Renderer() = default;

Renderer::~Renderer() {
    meshes_.clear();
    painter_.reset();
    releaseSceneTarget();
    if (stretchProgram_) {
        glDeleteProgram(stretchProgram_);
        glDeleteVertexArrays(1, &stretchArray_);
    }
    if (instanceBuffer_) {
        glDeleteBuffers(1, &instanceBuffer_);
    }
    if (program_) {
        glDeleteProgram(program_);
    }
}

bool Renderer::initialise(std::string& error) {
    program_ = link(kVertexShader, kFragmentShader, error);
    if (!program_) {
        return false;
    }
    uniforms_ = std::make_unique<Uniforms>();
    const auto at = [&](const char* name) { return glGetUniformLocation(program_, name); };
    *uniforms_ = Uniforms{at("viewProjection"), at("mode"),           at("towardsLight"), at("lightColor"),
                          at("ambientColor"),   at("cameraPosition"), at("fogColor"),     at("fogDensity")};
    glGenBuffers(1, &instanceBuffer_);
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
    // The per-copy attributes advance once per copy; where they point is set per batch.
    for (GLuint i = 0; i < kInstanceAttributes; ++i) {
        glEnableVertexAttribArray(kFirstInstanceAttribute + i);
        glVertexAttribDivisor(kFirstInstanceAttribute + i, 1);
    }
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

void Renderer::addInstance(std::vector<Batch>& batches, const GpuMesh* mesh, const glm::mat4& model,
                           const platform::Color& color, int mode, bool mergeAnywhere) {
    const glm::mat3 linear(model);
    // A mirroring transform turns the winding round once more.
    const bool mirrored = glm::determinant(linear) < 0;
    Batch* batch = nullptr;
    if (mergeAnywhere) {
        // Opaque copies: the depth test makes their order immaterial.
        for (Batch& candidate : batches) {
            if (candidate.mesh == mesh && candidate.mode == mode && candidate.mirrored == mirrored) {
                batch = &candidate;
                break;
            }
        }
    } else if (!batches.empty() && batches.back().mesh == mesh && batches.back().mode == mode &&
               batches.back().mirrored == mirrored) {
        // Blended copies keep their order: only a run of copies of one mesh is joined
        // (an instanced draw fills its copies in order too).
        batch = &batches.back();
    }
    if (!batch) {
        batches.push_back(Batch{mesh, mode, mirrored, {}});
        batch = &batches.back();
    }
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    Instance copy;
    std::copy(&model[0][0], &model[0][0] + 16, copy.model);
    std::copy(&normalMatrix[0][0], &normalMatrix[0][0] + 9, copy.normal);
    copy.color[0] = color.r;
    copy.color[1] = color.g;
    copy.color[2] = color.b;
    copy.color[3] = color.a;
    batch->copies.push_back(copy);
}

void Renderer::submit(const std::vector<Batch>& batches) {
    if (batches.empty()) {
        return;
    }
    // One upload for the whole pass, then one draw per batch.
    instances_.clear();
    for (const Batch& batch : batches) {
        instances_.insert(instances_.end(), batch.copies.begin(), batch.copies.end());
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const std::size_t bytes = instances_.size() * sizeof(Instance);
    if (bytes > instanceCapacity_) {
        instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
    }
    // A fresh store each pass: the driver need not wait for the last pass's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances_.data());
    const Uniforms& u = *uniforms_;
    std::size_t first = 0;
    int mode = -1;
    for (const Batch& batch : batches) {
        if (batch.mode != mode) {
            mode = batch.mode;
            glUniform1i(u.mode, mode);
        }
        glFrontFace(batch.mirrored ? GL_CCW : GL_CW);
        glBindVertexArray(batch.mesh->vertexArray);
        const GLsizei stride = sizeof(Instance);
        const auto at = [&](std::size_t offset) {
            return reinterpret_cast<const void*>(first * sizeof(Instance) + offset);
        };
        for (GLuint column = 0; column < 4; ++column) {
            glVertexAttribPointer(kFirstInstanceAttribute + column, 4, GL_FLOAT, GL_FALSE, stride,
                                  at(offsetof(Instance, model) + column * 4 * sizeof(float)));
        }
        for (GLuint column = 0; column < 3; ++column) {
            glVertexAttribPointer(kFirstInstanceAttribute + 4 + column, 3, GL_FLOAT, GL_FALSE, stride,
                                  at(offsetof(Instance, normal) + column * 3 * sizeof(float)));
        }
        glVertexAttribPointer(kFirstInstanceAttribute + 7, 4, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(Instance, color)));
        const auto count = static_cast<GLsizei>(batch.copies.size());
        glDrawElementsInstanced(GL_TRIANGLES, batch.mesh->indexCount, GL_UNSIGNED_INT, nullptr, count);
        ++statistics_.drawCalls;
        statistics_.triangles += static_cast<long>(batch.mesh->indexCount / 3) * count;
        first += batch.copies.size();
    }
    glBindVertexArray(0);
}

void Renderer::drawScene(platform::Runtime& runtime, const glm::mat4& viewProjection, Vec3 cameraPosition,
                         float focalPixels) {
    const Uniforms& u = *uniforms_;
    // Minimum sizes are given per 720 lines of screen (of the picture drawn, which
    // a render scale below 1 makes smaller than the screen).
    const float screenScale = area_.height * pictureScale_ / 720.0f;
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
    glUniform3fv(u.cameraPosition, 1, &cameraPosition[0]);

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
    std::vector<Batch> opaque, background, blended;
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
        // In a replay, each object as it was at the recorded moment (and only those recorded).
        const platform::ReplayPicture::Pose* pose = nullptr;
        if (replay_) {
            const auto found = replay_->poses.find(object->serial());
            if (found == replay_->poses.end() || !found->second.shown) {
                continue;
            }
            pose = &found->second;
        } else if (!object->activeInHierarchy()) {
            continue;
        }
        const Vec3 objectPosition = pose ? Vec3(pose->world[3]) : object->transform().position();
        for (const auto& component : object->components()) {
            if (auto* renderer = dynamic_cast<platform::MeshRenderer*>(component.get())) {
                if (!renderer->enabled || !renderer->material) {
                    continue;
                }
                const GpuMesh* gpu = upload(renderer->mesh);
                if (!gpu) {
                    continue;
                }
                const glm::mat4 model = pose ? pose->world : object->transform().localToWorldMatrix();
                const platform::Material& material = *renderer->material;
                if (auto* highlight = object->getComponent<platform::BallHighlight>();
                    highlight && highlight->enabled) {
                    highlighted.push_back(Highlighted{highlight, gpu, &material, objectPosition,
                                                      gpu->radius * glm::length(Vec3(model[0]))});
                }
                if (!visible(*gpu, model)) {
                    ++statistics_.culled;
                    continue;
                }
                if (material.color.a < 0.999f) {
                    addInstance(blended, gpu, model, material.color, material.unlit ? 1 : 0, false);
                } else {
                    addInstance(material.unlit ? background : opaque, gpu, model, material.color,
                                material.unlit ? 1 : 0, true);
                }
            } else if (auto* shadow = dynamic_cast<platform::BlobShadow*>(component.get())) {
                if (shadow->enabled) {
                    float radius = shadow->radius;
                    if (auto* highlight = object->getComponent<platform::BallHighlight>();
                        highlight && highlight->enabled) {
                        // The ball's shadow grows with the ball, so it can be judged from afar too.
                        const Vec3 ground(objectPosition.x, 0.0f, objectPosition.z);
                        radius *= highlightScale(*highlight, radius, glm::length(ground - cameraPosition),
                                                 focalPixels, screenScale);
                    }
                    shadows.emplace_back(objectPosition, radius);
                }
            }
        }
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    submit(opaque);
    // Unlit backdrops (the sky) last among the opaque: the depth test then skips
    // every pixel the ground and stands already cover.
    submit(background);

    // Shadows lie on the ground; they soften and fade
    // as their object rises, so a ball in flight shows how high it is.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-2.0f, -2.0f);
    if (const GpuMesh* disc = upload(shadowMesh_)) {
        std::vector<Batch> marks;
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
            addInstance(marks, disc, model, platform::Color{0, 0, 0, strength}, 2, false);
        }
        // Where a highlighted ball last bounced: a mark on the ground, fading out.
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
            const float fade = std::min(1.0f, static_cast<float>(h.bounceFramesLeft) / 20.0f);
            addInstance(marks, disc, model,
                        platform::Color{h.bounceColor.r, h.bounceColor.g, h.bounceColor.b, 0.85f * fade}, 1,
                        false);
        }
        submit(marks);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
    submit(blended);

    // Highlighted balls: a fading trail, then a dark rim (the back faces of a
    // slightly larger copy) and the ball itself at its minimum on-screen size.
    const auto ballAt = [](Vec3 position, float scale) {
        return glm::scale(glm::translate(glm::mat4(1.0f), position), Vec3(scale));
    };
    for (const Highlighted& ball : highlighted) {
        const platform::BallHighlight& h = *ball.highlight;
        const float distance = glm::length(ball.position - cameraPosition);
        const float scale = highlightScale(h, ball.radius, distance, focalPixels, screenScale);
        const std::size_t count = h.recent.size();
        std::vector<Batch> trail;
        for (std::size_t i = 0; i + 1 < count; ++i) {
            const float age = static_cast<float>(count - 1 - i) / static_cast<float>(count);
            platform::Color color = h.trailColor;
            color.a = 0.55f * (1.0f - age);
            const float pointScale =
                highlightScale(h, ball.radius, glm::length(h.recent[i] - cameraPosition), focalPixels, screenScale);
            addInstance(trail, ball.mesh, ballAt(h.recent[i], pointScale * (1.0f - 0.5f * age)), color, 1, false);
        }
        submit(trail);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        const float radiusPixels = ball.radius * scale * focalPixels / std::max(distance, 0.01f);
        const float rim = std::max(0.3f, 1.5f / std::max(radiusPixels, 0.1f));
        std::vector<Batch> outline, body;
        addInstance(outline, ball.mesh, ballAt(ball.position, scale * (1.0f + rim)), h.outline, 1, false);
        addInstance(body, ball.mesh, ballAt(ball.position, scale), ball.material->color, 0, false);
        glCullFace(GL_FRONT);
        submit(outline);
        glCullFace(GL_BACK);
        submit(body);
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void Renderer::setRenderScale(float scale) {
    renderScale_ = std::clamp(scale, 0.25f, 1.0f);
}

bool Renderer::prepareSceneTarget(int width, int height) {
    if (sceneFramebuffer_ && width == sceneTargetWidth_ && height == sceneTargetHeight_) {
        return true;
    }
    releaseSceneTarget();
    if (!stretchProgram_) {
        // Made the first time the scale drops, not before the first picture.
        std::string error;
        stretchProgram_ = link(kStretchVertexShader, kStretchFragmentShader, error, kStretchDefines);
        if (!stretchProgram_) {
            return false;
        }
        glGenVertexArrays(1, &stretchArray_);
    }
    glGenFramebuffers(1, &sceneFramebuffer_);
    glGenTextures(1, &sceneColor_);
    glGenRenderbuffers(1, &sceneDepth_);
    glBindTexture(GL_TEXTURE_2D, sceneColor_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        releaseSceneTarget();
        return false;
    }
    sceneTargetWidth_ = width;
    sceneTargetHeight_ = height;
    return true;
}

void Renderer::releaseSceneTarget() {
    if (sceneFramebuffer_) {
        glDeleteFramebuffers(1, &sceneFramebuffer_);
        glDeleteTextures(1, &sceneColor_);
        glDeleteRenderbuffers(1, &sceneDepth_);
    }
    sceneFramebuffer_ = sceneColor_ = sceneDepth_ = 0;
    sceneTargetWidth_ = sceneTargetHeight_ = 0;
}

void Renderer::drawFrame(platform::Runtime& runtime) {
    if (!ready_) {
        return;
    }
    ++frames_;
    statistics_ = FrameStatistics{};
    // The 3D view's picture: the framebuffer itself at scale 1, else a smaller one.
    int sceneWidth = width_, sceneHeight = height_;
    bool scaled = false;
    if (renderScale_ < 0.999f) {
        sceneWidth = std::max(1, static_cast<int>(std::lround(width_ * renderScale_)));
        sceneHeight = std::max(1, static_cast<int>(std::lround(height_ * renderScale_)));
        scaled = prepareSceneTarget(sceneWidth, sceneHeight);
        if (!scaled) {
            sceneWidth = width_;
            sceneHeight = height_;
        }
    } else if (sceneFramebuffer_) {
        releaseSceneTarget();
    }
    const float pictureScale = scaled ? static_cast<float>(sceneHeight) / static_cast<float>(height_) : 1.0f;
    pictureScale_ = pictureScale;
    statistics_.renderScale = scaled ? renderScale_ : 1.0f;
    statistics_.sceneWidth = sceneWidth;
    statistics_.sceneHeight = sceneHeight;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width_, height_);
    glClearColor(0, 0, 0, 1);
    gl::clearDepth(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (scaled) {
        glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer_);
        glViewport(0, 0, sceneWidth, sceneHeight);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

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

    // The logical screen in the picture's pixels, GL's origin bottom-left.
    const float screenX = area_.x * pictureScale;
    const float screenY = (static_cast<float>(height_) - area_.y - area_.height) * pictureScale;
    const float screenWidth = area_.width * pictureScale;
    const float screenHeight = area_.height * pictureScale;
    glEnable(GL_SCISSOR_TEST);
    replay_ = runtime.replayPicture();
    painter_->underlayPath.clear();
    if (replay_) {
        // A replay fills the screen from its own camera, in place of the live cameras.
        const int x = static_cast<int>(std::lround(screenX)), y = static_cast<int>(std::lround(screenY));
        const int w = std::max(1, static_cast<int>(std::lround(screenWidth)));
        const int h = std::max(1, static_cast<int>(std::lround(screenHeight)));
        glViewport(x, y, w, h);
        glScissor(x, y, w, h);
        glClearColor(0.55f, 0.7f, 0.9f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        const glm::mat4 world = glm::translate(glm::mat4(1.0f), replay_->cameraPosition) *
                                glm::mat4_cast(platform::lookRotation(replay_->cameraTarget - replay_->cameraPosition));
        const glm::mat4 view = glm::scale(glm::mat4(1.0f), Vec3(1, 1, -1)) * glm::inverse(world);
        const glm::mat4 projection = glm::perspective(replay_->fieldOfView * platform::kRadiansPerDegree,
                                                      static_cast<float>(w) / static_cast<float>(h), 0.1f, 500.0f);
        const float focalPixels =
            static_cast<float>(h) / (2.0f * std::tan(glm::radians(replay_->fieldOfView) * 0.5f));
        drawScene(runtime, projection * view, replay_->cameraPosition, focalPixels);
        // The path, in the framebuffer's pixels (top-left origin) for the widget painter.
        for (const Vec3& point : replay_->path) {
            const glm::vec4 clip = projection * view * glm::vec4(point, 1.0f);
            if (clip.w <= 1e-4f) {
                continue;
            }
            const float ndcX = clip.x / clip.w, ndcY = clip.y / clip.w;
            const float pixelX = (static_cast<float>(x) + (ndcX * 0.5f + 0.5f) * static_cast<float>(w)) / pictureScale;
            const float pixelY =
                static_cast<float>(height_) - (static_cast<float>(y) + (ndcY * 0.5f + 0.5f) * static_cast<float>(h)) / pictureScale;
            painter_->underlayPath.emplace_back(pixelX, pixelY);
        }
        painter_->underlayColour = replay_->pathColour;
    }
    for (platform::Camera* camera : replay_ ? std::vector<platform::Camera*>{} : runtime.enabledCameras()) {
        const platform::Rect& v = camera->viewport;
        const int x = static_cast<int>(std::lround(screenX + v.x * screenWidth));
        const int y = static_cast<int>(std::lround(screenY + v.y * screenHeight));
        const int w = static_cast<int>(std::lround(v.width * screenWidth));
        const int h = static_cast<int>(std::lround(v.height * screenHeight));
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
    if (scaled) {
        // Stretched to the screen, smoothly, by drawing it (a blit would make the
        // software renderer finish the picture on this thread first); the widgets
        // then go on at full size.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width_, height_);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glUseProgram(stretchProgram_);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, sceneColor_);
        glBindVertexArray(stretchArray_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    glViewport(0, 0, width_, height_);
    glUseProgram(0);

    statistics_.widgets = painter_->draw(runtime, area_, width_, height_, cornerText_);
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
