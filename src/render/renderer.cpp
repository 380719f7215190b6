#include "render/renderer.h"

#include "platform/replay_picture.h"

#include <stb_image_write.h>
#include "render/gl.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "platform/camera.h"
#include "platform/renderable.h"
#include "render/meshes.h"
#include "render/ui.h"

namespace render {

using platform::Vec3;

namespace {

// The GLSL ES 3.00 subset; only the version line is desktop's. Lighting and
// fog are worked out per vertex: on a software rasteriser the fragments are the
// cost, and the game's flat-faced meshes lose nothing by it. The sun's shadow is
// looked up per pixel only by a variant of the program compiled apart (a branch
// would still cost the look-up everywhere on a software rasteriser): MARK, for
// the marks laid on the ground where a shadow can fall. The figures take no
// shadow on themselves: at their size on the screen it barely reads, and looking
// it up over a close figure cost an eighth of the frame.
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
uniform mat4 lightViewProjection;
// 0 lit; 1 unlit; 2 blob shadow (vertex colour is its strength); 4 a shadow mark
// on the ground (MARK).
uniform int mode;
uniform vec3 towardsLight;
uniform vec3 lightColor;
uniform vec3 ambientColor;
uniform vec3 cameraPosition;
uniform vec3 fogColor;
uniform float fogDensity;
#if defined(MARK)
out float alpha;
out vec3 shadowAt;
#else
out vec4 shade;
#endif
void main() {
    mat4 model = mat4(model0, model1, model2, model3);
    mat3 normalMatrix = mat3(normal0, normal1, normal2);
    vec4 world = model * vec4(position, 1.0);
    gl_Position = viewProjection * world;
#if defined(MARK)
    alpha = materialColor.a;
    shadowAt = (lightViewProjection * world).xyz * 0.5 + 0.5;
#else
    if (mode == 2) {
        shade = vec4(0.0, 0.0, 0.0, materialColor.a * color.r);
        return;
    }
    vec3 base = color.r > 1.5 ? color - 2.0 : materialColor.rgb * color;
    if (mode == 1) {
        shade = vec4(base, materialColor.a);
        return;
    }
    vec3 n = normalize(normalMatrix * normal);
    float diffuse = max(dot(n, towardsLight), 0.0);
    // Sky above, ground bounce below.
    float hemisphere = 0.75 + 0.25 * n.y;
    float fog = clamp(1.0 - exp(-fogDensity * length(world.xyz - cameraPosition)), 0.0, 0.6);
    vec3 lit = base * (ambientColor * hemisphere + lightColor * diffuse);
    shade = vec4(mix(lit, fogColor, fog), materialColor.a);
#endif
}
)";

const char* const kFragmentShader = R"(
precision mediump float;
#if defined(MARK)
precision highp sampler2DShadow;
uniform highp sampler2DShadow shadowMap;
uniform float shadowTexel;   // one texel of the map
in highp vec3 shadowAt;
float sunlight() {
    // Four filtered taps half a texel apart: a soft edge three texels wide.
    highp float depth = shadowAt.z - 0.0004;
    highp float h = 0.5 * shadowTexel;
    return 0.25 * (texture(shadowMap, vec3(shadowAt.xy + vec2(-h, -h), depth)) +
                   texture(shadowMap, vec3(shadowAt.xy + vec2(h, -h), depth)) +
                   texture(shadowMap, vec3(shadowAt.xy + vec2(-h, h), depth)) +
                   texture(shadowMap, vec3(shadowAt.xy + vec2(h, h), depth)));
}
#endif
#if defined(MARK)
uniform float markDarkness;  // how much a full shadow darkens the sunlit ground
in float alpha;
#else
in vec4 shade;
#endif
out vec4 fragmentColor;
void main() {
#if defined(MARK)
    // No discard: a mark's pixel, drawn once, keeps the ones over it from being shaded.
    fragmentColor = vec4(0.0, 0.0, 0.0, (1.0 - sunlight()) * markDarkness * alpha);
#else
    fragmentColor = shade;
#endif
}
)";

// The shadow map: depth only, seen from the sun.
const char* const kShadowVertexShader = R"(
layout(location = 0) in vec3 position;
layout(location = 3) in vec4 model0;
layout(location = 4) in vec4 model1;
layout(location = 5) in vec4 model2;
layout(location = 6) in vec4 model3;
uniform mat4 lightViewProjection;
void main() {
    gl_Position = lightViewProjection * (mat4(model0, model1, model2, model3) * vec4(position, 1.0));
}
)";

const char* const kShadowFragmentShader = R"(
precision mediump float;
out vec4 fragmentColor;
void main() {
    fragmentColor = vec4(1.0);
}
)";

// Texels a side of the shadow map: over the whole field (about 140 by 110 units
// as the sun sees it) a texel is about 7 cm, so a leg or a bat casts a shadow.
constexpr int kShadowMapSize = 1024;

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
// Chooses the filtered texture() branch of the stretch shader; without the define it reads single
// texels.
const char* const kStretchDefines = "#define SMOOTH 1\n";
#else
const char* const kStretchDefines = "";
#endif

// A pass's data into `buffer` (bound to `target`), its store grown to `capacity` bytes as
// needed. A fresh store each pass: the driver need not wait for the last pass's draws.
void streamInto(GLenum target, unsigned buffer, std::size_t bytes, std::size_t& capacity, const void* data) {
    glBindBuffer(target, buffer);
    if (bytes > capacity) {
        capacity = std::max(bytes, capacity * 2);
    }
    glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace

struct Renderer::GpuMesh {
    std::weak_ptr<const platform::Mesh> source;
    GLuint vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
    GLsizei indexCount = 0;
    long lastUsed = 0;
    Vec3 centre{0.0f};  // bounding sphere in the mesh's own space
    float radius = 0;
    Vec3 extent{0.0f};  // the sides of its bounding box, about `centre`
    ~GpuMesh() {
        glDeleteBuffers(1, &vertexBuffer);
        glDeleteBuffers(1, &indexBuffer);
        glDeleteVertexArrays(1, &vertexArray);
    }
};

// One mesh of the frame as every pass needs it.
struct Renderer::Drawable {
    const GpuMesh* mesh;
    glm::mat4 model;
    const platform::Material* material;
    bool castsShadow;
};

struct Renderer::Highlighted {
    const platform::BallHighlight* highlight;
    const GpuMesh* mesh;
    const platform::Material* material;
    Vec3 position;
    float radius;
};

// One camera's picture: where it looks from, and what culls against its view.
struct Renderer::View {
    glm::mat4 viewProjection;
    Vec3 cameraPosition;
    float focalPixels;
    float screenScale;                // minimum sizes are per 720 lines of the picture drawn
    std::array<glm::vec4, 6> planes;  // left, right, bottom, top, near, far, pointing inwards
    bool visible(Vec3 centre, float radius) const {
        for (const glm::vec4& plane : planes) {
            if (glm::dot(Vec3(plane), centre) + plane.w < -radius) {
                return false;
            }
        }
        return true;
    }
};

// The sun as this frame uses it.
struct Renderer::Light {
    Vec3 towardsLight;
    platform::Color color, ambient, fog;
    float intensity, fogDensity;
    bool castsShadows;
};

// One copy of a mesh as the vertex shader reads it (attributes 3 to 10).
struct Renderer::Instance {
    // Both matrices are column by column, as glm stores them and the shader rebuilds them. The 29
    // floats take 116 bytes: the normal matrix starts at byte 64 and the colour at byte 100.
    // submit derives its attribute offsets from this layout.
    float model[16];
    float normal[9];
    float color[4];
};

// A vertex of merged copies: placed and coloured as the vertex shader would have
// placed and coloured it from its copy (attributes 0 to 2, and 10 per vertex).
struct Renderer::MergedVertex {
    float position[3];
    float normal[3];
    float color[3];
    float materialColor[4];
};

// Copies of one mesh drawn with one call: same mode, same winding.
struct Renderer::Batch {
    // Borrowed from meshes_, which holds each GpuMesh by pointer, so adding further meshes to the
    // cache does not move it. Stale entries are swept only after the cameras have drawn.
    const GpuMesh* mesh;
    int mode;
    bool mirrored;
    std::vector<Instance> copies;
};

namespace {

// Four columns of the model matrix, three of the normal matrix and one colour make eight
// attributes, at locations 3 to 10. These numbers must agree with the layout lines in the vertex
// shader.
constexpr GLuint kFirstInstanceAttribute = 3;
constexpr GLuint kInstanceAttributes = 8;

}  // namespace

// Defined here and not in the class, because the nested types that the members point to are
// complete only in this file.
Renderer::Renderer() = default;

Renderer::~Renderer() {
    meshes_.clear();
    painter_.reset();
    releaseSceneTarget();
    releaseShadowTarget();
    if (shadowProgram_) {
        glDeleteProgram(shadowProgram_);
    }
    if (stretchProgram_) {
        glDeleteProgram(stretchProgram_);
        glDeleteVertexArrays(1, &stretchArray_);
    }
    if (instanceBuffer_) {
        glDeleteBuffers(1, &instanceBuffer_);
    }
    if (mergedArray_) {
        glDeleteVertexArrays(1, &mergedArray_);
        glDeleteBuffers(1, &mergedVertexBuffer_);
        glDeleteBuffers(1, &mergedIndexBuffer_);
    }
    for (Uniforms& u : programs_) {
        if (u.program) {
            glDeleteProgram(u.program);
        }
    }
}

bool Renderer::initialise(std::string& error) {
    // The plain program now; the shadow map's two after the first frame (see drawShadowMap).
    if (!compileVariant(0, error)) {
        return false;
    }
    glGenBuffers(1, &instanceBuffer_);
    shadowMesh_ = shadowDisc();
    decalMesh_ = groundMark();
    shadowBox_ = MeshBuilder("shadow-box").box(Vec3(1.0f)).build();
    painter_ = std::make_unique<WidgetPainter>();
    if (!painter_->initialise(error)) {
        return false;
    }
    ready_ = true;
    return true;
}

bool Renderer::compileVariant(std::size_t index, std::string& error) {
    // Plain and mark: the variants a batch's mode picks (see programFor).
    const std::array<const char*, 2> variants{"", "#define MARK 1\n"};
    Uniforms& u = programs_[index];
    u.program = gl::linkProgram(kVertexShader, kFragmentShader, error, variants[index]);
    if (!u.program) {
        return false;
    }
    const auto at = [&](const char* name) { return glGetUniformLocation(u.program, name); };
    u.viewProjection = at("viewProjection");
    u.mode = at("mode");
    u.towardsLight = at("towardsLight");
    u.lightColor = at("lightColor");
    u.ambientColor = at("ambientColor");
    u.cameraPosition = at("cameraPosition");
    u.fogColor = at("fogColor");
    u.fogDensity = at("fogDensity");
    u.lightViewProjection = at("lightViewProjection");
    u.shadowMap = at("shadowMap");
    u.shadowTexel = at("shadowTexel");
    u.markDarkness = at("markDarkness");
    glUseProgram(u.program);
    glUniform1i(u.shadowMap, 1);  // the shadow map stays on texture unit 1
    glUniform1f(u.shadowTexel, 1.0f / static_cast<float>(kShadowMapSize));
    glUseProgram(0);
    return true;
}

bool Renderer::prepareShadowPrograms() {
    if (!shadowProgramsTried_) {
        // Compiled (and, on a software rasteriser, first run) after the first frame
        // is shown, so the game's first picture is not kept waiting for them; a
        // failure leaves the round shadows.
        shadowProgramsTried_ = true;
        std::string error;
        if (compileVariant(1, error)) {
            shadowProgram_ = gl::linkProgram(kShadowVertexShader, kShadowFragmentShader, error);
        }
        if (shadowProgram_) {
            shadowViewProjection_ = glGetUniformLocation(shadowProgram_, "lightViewProjection");
        }
    }
    return shadowProgram_ != 0;
}

// The sizes are kept at 1 or more, so a minimised window of height 0 does not lead to a division
// by zero when drawFrame works out the picture's scale.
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
    gpu->extent = glm::max(high - low, Vec3(0.01f));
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
        // drawFrame calls this every 300 frames, so a mesh still alive but unused goes 601 to 900
        // frames after its last use, and one whose source has gone waits for the next sweep. Using
        // it later simply uploads it again.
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
float highlightScale(const platform::BallHighlight& highlight, float radius, float distance,
                     float focalPixels, float screenScale) {
    const float pixels = 2.0f * radius * focalPixels / std::max(distance, 0.01f);
    const float wanted = highlight.minimumPixels * screenScale;
    return pixels >= wanted || pixels <= 0 ? 1.0f : wanted / pixels;
}

// A jump this long between two drawn frames is a reset, not flight.
constexpr float kTrailBreak = 4.0f;

}  // namespace

// Records where each highlighted ball has been and notices its bounces. It must run once a frame,
// before the cameras draw: called per camera, it would count the bounce mark down too fast when
// there are several views.
void Renderer::followHighlightedBalls(platform::Runtime& runtime) {
    for (platform::BallHighlight* highlight : runtime.findComponents<platform::BallHighlight>()) {
        const Vec3 now = highlight->gameObject().transform().position();
        std::vector<Vec3>& recent = highlight->recent;
        // Without this a ball put back for the next delivery would drag a trail across the ground,
        // and the jump could pass for a bounce.
        if (!recent.empty() && glm::length(now - recent.back()) > kTrailBreak) {
            recent.clear();
            highlight->bounceFramesLeft = 0;
        }
        // The current position is not in the list yet, so the last two entries give the fall and
        // the step to now gives the rise. Heights 0.30, 0.10 and now 0.25 give -0.20 and +0.15,
        // with the low point under 0.35: a bounce. The mark goes to the lowest position drawn,
        // which may lie a little above the ground.
        if (recent.size() >= 2) {
            // A bounce: falling over the last frames, rising now, near the ground.
            const float before = recent[recent.size() - 1].y - recent[recent.size() - 2].y;
            const float after = now.y - recent.back().y;
            if (before < -0.005f && after > 0.0f && recent.back().y < 0.35f) {
                highlight->bouncePoint = recent.back();
                highlight->bounceFramesLeft = highlight->bounceMarkFrames;
            }
        }
        // A ball at rest adds no points, so its trail stays as it was instead of filling with
        // copies of one spot.
        if (recent.empty() || now != recent.back()) {
            recent.push_back(now);
        }
        // Two points are the least the bounce test above can work with, whatever trail length is
        // asked for.
        const std::size_t keep = static_cast<std::size_t>(std::max(highlight->trailFrames, 2));
        if (recent.size() > keep) {
            recent.erase(recent.begin(), recent.end() - static_cast<std::ptrdiff_t>(keep));
        }
        // The count also drops in the frame that sets it, so a bounceMarkFrames of 30 is drawn for
        // 29 frames, starting at 29.
        if (highlight->bounceFramesLeft > 0) {
            --highlight->bounceFramesLeft;
        }
    }
}

// Adds one copy of a mesh to a batch that matches its mesh, mode and winding, or starts a new
// batch. mergeAnywhere may be true only where drawing order does not matter, since it can put a
// copy into a batch begun much earlier.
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
        // Taken after push_back, which may move the whole vector and leave older pointers into it
        // dangling.
        batch = &batches.back();
    }
    // The inverse transpose keeps normals at right angles to their surface under uneven scaling:
    // stretching x by 2 multiplies a normal's x by 0.5. The shader normalises the result, so its
    // length does not matter here.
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

bool Renderer::mergeBatch(const Batch& batch) {
    if (!mergeCopies_ || batch.copies.size() < 2) {
        return false;
    }
    const std::shared_ptr<const platform::Mesh> mesh = batch.mesh->source.lock();
    if (!mesh) {
        return false;
    }
    const auto first = static_cast<std::uint32_t>(mergedVertices_.size());
    mergedVertices_.reserve(mergedVertices_.size() + batch.copies.size() * mesh->vertices.size());
    for (std::size_t copy = 0; copy < batch.copies.size(); ++copy) {
        const Instance& instance = batch.copies[copy];
        const float* m = instance.model;
        const float* n = instance.normal;
        for (const platform::Vertex& vertex : mesh->vertices) {
            const Vec3& p = vertex.position;
            const Vec3& q = vertex.normal;
            MergedVertex merged;
            // Column-major, as the shader's mat4(model0..3) and mat3(normal0..2).
            for (int row = 0; row < 3; ++row) {
                merged.position[row] = m[row] * p.x + m[4 + row] * p.y + m[8 + row] * p.z + m[12 + row];
                merged.normal[row] = n[row] * q.x + n[3 + row] * q.y + n[6 + row] * q.z;
            }
            merged.color[0] = vertex.color.x;
            merged.color[1] = vertex.color.y;
            merged.color[2] = vertex.color.z;
            std::copy(instance.color, instance.color + 4, merged.materialColor);
            mergedVertices_.push_back(merged);
        }
        const auto base = first + static_cast<std::uint32_t>(copy * mesh->vertices.size());
        for (const std::uint32_t index : mesh->indices) {
            mergedIndices_.push_back(base + index);
        }
    }
    return true;
}

void Renderer::uploadMerged() {
    if (!mergedArray_) {
        glGenVertexArrays(1, &mergedArray_);
        glGenBuffers(1, &mergedVertexBuffer_);
        glGenBuffers(1, &mergedIndexBuffer_);
        glBindVertexArray(mergedArray_);
        glBindBuffer(GL_ARRAY_BUFFER, mergedVertexBuffer_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mergedIndexBuffer_);
        const GLsizei stride = sizeof(MergedVertex);
        const auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(MergedVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(MergedVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(MergedVertex, color)));
        glEnableVertexAttribArray(kFirstInstanceAttribute + 7);
        glVertexAttribPointer(kFirstInstanceAttribute + 7, 4, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(MergedVertex, materialColor)));
        // The placement and normal matrices are left off the array: the identity, set below.
        glBindVertexArray(0);
    }
    glBindVertexArray(mergedArray_);
    streamInto(GL_ARRAY_BUFFER, mergedVertexBuffer_, mergedVertices_.size() * sizeof(MergedVertex),
               mergedVertexCapacity_, mergedVertices_.data());
    streamInto(GL_ELEMENT_ARRAY_BUFFER, mergedIndexBuffer_, mergedIndices_.size() * sizeof(std::uint32_t),
               mergedIndexCapacity_, mergedIndices_.data());
    glBindVertexArray(0);
    // Attributes with no array read these values (the context's, not the vertex array's).
    for (GLuint column = 0; column < 4; ++column) {
        const float one[4] = {column == 0 ? 1.0f : 0.0f, column == 1 ? 1.0f : 0.0f, column == 2 ? 1.0f : 0.0f,
                              column == 3 ? 1.0f : 0.0f};
        glVertexAttrib4fv(kFirstInstanceAttribute + column, one);
    }
    for (GLuint column = 0; column < 3; ++column) {
        glVertexAttrib3f(kFirstInstanceAttribute + 4 + column, column == 0 ? 1.0f : 0.0f,
                         column == 1 ? 1.0f : 0.0f, column == 2 ? 1.0f : 0.0f);
    }
}

void Renderer::submit(const std::vector<Batch>& batches, bool mainProgram) {
    if (batches.empty()) {
        return;
    }
    // One upload for the whole pass, then one draw per batch. A merged batch's place
    // in the merged indices: its first index and how many, in order.
    instances_.clear();
    mergedVertices_.clear();
    mergedIndices_.clear();
    std::vector<std::pair<std::size_t, std::size_t>>& merged = mergedRanges_;
    merged.assign(batches.size(), {0, 0});
    for (std::size_t i = 0; i < batches.size(); ++i) {
        const std::size_t indicesBefore = mergedIndices_.size();
        if (mergeBatch(batches[i])) {
            merged[i] = {indicesBefore, mergedIndices_.size() - indicesBefore};
        } else {
            instances_.insert(instances_.end(), batches[i].copies.begin(), batches[i].copies.end());
        }
    }
    if (!mergedIndices_.empty()) {
        uploadMerged();
    }
    streamInto(GL_ARRAY_BUFFER, instanceBuffer_, instances_.size() * sizeof(Instance), instanceCapacity_,
               instances_.data());
    std::size_t first = 0;
    int mode = -1;
    const Uniforms* current = nullptr;
    for (std::size_t i = 0; i < batches.size(); ++i) {
        const Batch& batch = batches[i];
        if (mainProgram) {
            const Uniforms& wanted = programFor(batch.mode);
            if (&wanted != current) {
                current = &wanted;
                glUseProgram(wanted.program);
                mode = -1;
            }
            if (batch.mode != mode) {
                mode = batch.mode;
                glUniform1i(current->mode, mode);
            }
        }
        glFrontFace(batch.mirrored ? GL_CCW : GL_CW);
        if (merged[i].second > 0) {
            glBindVertexArray(mergedArray_);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(merged[i].second), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(merged[i].first * sizeof(std::uint32_t)));
            ++statistics_.drawCalls;
            statistics_.triangles += static_cast<long>(merged[i].second / 3);
            continue;
        }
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

namespace {

// The bounding sphere of a mesh placed by `model`, in the world.
std::pair<Vec3, float> worldBounds(Vec3 centre, float radius, const glm::mat4& model) {
    const float scale =
        std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
    return {Vec3(model * glm::vec4(centre, 1.0f)), radius * scale};
}

// The ground's height at a point: the pitch's top on the strip, else the outfield.
float groundAt(float x, float z) {
    const bool onPitch = std::abs(x) <= kPitchHalfWidth && z >= kPitchStartZ && z <= kPitchEndZ;
    return onPitch ? kPitchTop : 0.0f;
}

glm::mat4 ballAt(Vec3 position, float scale) {
    return glm::scale(glm::translate(glm::mat4(1.0f), position), Vec3(scale));
}

}  // namespace

Renderer::View Renderer::viewOfReplay(const platform::ReplayPicture& replay, float widthPixels,
                                      float heightPixels) const {
    View view;
    const glm::mat4 world =
        glm::translate(glm::mat4(1.0f), replay.cameraPosition) *
        glm::mat4_cast(platform::lookRotation(replay.cameraTarget - replay.cameraPosition));
    // As a camera's view: the game's axes, z mirrored into OpenGL's.
    const glm::mat4 look = glm::scale(glm::mat4(1.0f), Vec3(1, 1, -1)) * glm::inverse(world);
    const glm::mat4 projection = glm::perspective(replay.fieldOfView * platform::kRadiansPerDegree,
                                                  widthPixels / std::max(1.0f, heightPixels), 0.1f, 500.0f);
    view.viewProjection = projection * look;
    view.cameraPosition = replay.cameraPosition;
    view.focalPixels = heightPixels / (2.0f * std::tan(glm::radians(replay.fieldOfView) * 0.5f));
    view.screenScale = area_.height * pictureScale_ / 720.0f;
    const glm::mat4 m = glm::transpose(view.viewProjection);
    for (int plane = 0; plane < 3; ++plane) {
        view.planes[static_cast<std::size_t>(plane * 2)] = m[3] + m[plane];
        view.planes[static_cast<std::size_t>(plane * 2 + 1)] = m[3] - m[plane];
    }
    for (glm::vec4& plane : view.planes) {
        plane /= glm::length(Vec3(plane));
    }
    return view;
}

Renderer::View Renderer::viewFrom(const platform::Camera& camera, float heightPixels) const {
    View view;
    view.viewProjection = camera.projectionMatrix() * camera.viewMatrix();
    view.cameraPosition = camera.gameObject().transform().position();
    view.focalPixels = heightPixels / (2.0f * std::tan(glm::radians(camera.fieldOfView) * 0.5f));
    view.screenScale = area_.height * pictureScale_ / 720.0f;
    const glm::mat4 m = glm::transpose(view.viewProjection);
    for (int plane = 0; plane < 3; ++plane) {
        view.planes[static_cast<std::size_t>(plane * 2)] = m[3] + m[plane];
        view.planes[static_cast<std::size_t>(plane * 2 + 1)] = m[3] - m[plane];
    }
    for (glm::vec4& plane : view.planes) {
        plane /= glm::length(Vec3(plane));
    }
    return view;
}

const Renderer::Uniforms& Renderer::programFor(int mode) const {
    return shadowMapDrawn_ && mode == 4 ? programs_[1] : programs_[0];
}

const platform::ReplayPicture::Pose* Renderer::poseInReplay(const platform::GameObject& object) const {
    if (!replay_) {
        return nullptr;
    }
    const platform::ReplayPicture::Pose* pose = replay_->find(object.serial());
    return pose && pose->shown ? pose : nullptr;
}

void Renderer::gatherDrawables(platform::Runtime& runtime) {
    drawables_.clear();
    highlighted_.clear();
    for (platform::GameObject* object : runtime.objects()) {
        // In a replay, each object as it was at the recorded moment (and only those recorded).
        const platform::ReplayPicture::Pose* pose = poseInReplay(*object);
        if (replay_ ? !pose : !object->activeInHierarchy()) {
            continue;
        }
        for (const auto& component : object->components()) {
            auto* renderer = dynamic_cast<platform::MeshRenderer*>(component.get());
            if (!renderer || !renderer->enabled || !renderer->material) {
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
                // Drawn by its own stage, at its minimum size on the screen.
                highlighted_.push_back(Highlighted{highlight, gpu, &material, Vec3(model[3]),
                                                   gpu->radius * glm::length(Vec3(model[0]))});
            }
            drawables_.push_back(
                Drawable{gpu, model, &material,
                         renderer->castsShadow && !material.unlit && material.color.a >= 0.999f});
        }
    }
}

Renderer::Light Renderer::findLight(platform::Runtime& runtime) const {
    // The sun: the first enabled light, or one from above and behind the bowler.
    Light light{glm::normalize(Vec3(0.45f, 0.75f, -0.5f)),
                {1.0f, 0.97f, 0.9f, 1},
                {0.42f, 0.45f, 0.52f, 1},
                {0.74f, 0.82f, 0.92f, 1},
                1.0f,
                0.0022f,
                true};
    for (platform::DirectionalLight* sun : runtime.findComponents<platform::DirectionalLight>()) {
        if (sun->enabled) {
            light = Light{-sun->gameObject().transform().forward(),
                          sun->color,
                          sun->ambient,
                          sun->fog,
                          sun->intensity,
                          sun->fogDensity,
                          sun->castsShadows};
            break;
        }
    }
    return light;
}

bool Renderer::prepareShadowTarget() {
    if (shadowFramebuffer_) {
        return true;
    }
    if (!shadowProgram_) {
        return false;
    }
    glGenFramebuffers(1, &shadowFramebuffer_);
    glGenTextures(1, &shadowDepth_);
    glBindTexture(GL_TEXTURE_2D, shadowDepth_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, kShadowMapSize, kShadowMapSize, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    // Compared as it is read, and filtered: each tap is already a soft 2x2 test.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowDepth_, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        releaseShadowTarget();
        // Not again: the frame goes on with blob shadows.
        glDeleteProgram(shadowProgram_);
        shadowProgram_ = 0;
        return false;
    }
    return true;
}

void Renderer::releaseShadowTarget() {
    if (shadowFramebuffer_) {
        glDeleteFramebuffers(1, &shadowFramebuffer_);
        glDeleteTextures(1, &shadowDepth_);
    }
    shadowFramebuffer_ = shadowDepth_ = 0;
}

void Renderer::drawShadowMap(const Light& light, platform::Runtime& runtime) {
    shadowMapDrawn_ = false;
    if (!shadowsWanted_ || !light.castsShadows || light.towardsLight.y < 0.05f || frames_ < 2 ||
        !prepareShadowPrograms() || !prepareShadowTarget()) {
        return;
    }
    // The sun's box is fitted round the casters whose shadows the main camera can
    // see (the texels go where the picture is), its size in steps and its place on
    // whole texels, so shadows keep still as the camera glides.
    const Vec3 centre(0.0f, 0.0f, kPitchCenterZ);
    const Vec3 towards = light.towardsLight;
    const Vec3 up = std::abs(towards.y) > 0.95f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    const glm::mat4 view = glm::lookAt(centre + towards * 150.0f, centre, up);
    std::optional<View> seen;
    if (replay_) {
        seen = viewOfReplay(*replay_, area_.width * pictureScale_, area_.height * pictureScale_);
    } else if (platform::Camera* camera = runtime.mainCamera()) {
        seen = viewFrom(*camera, static_cast<float>(area_.height * pictureScale_));
    }
    Vec3 low(1e30f), high(-1e30f);
    const auto include = [&](Vec3 point, float radius) {
        const Vec3 at = Vec3(view * glm::vec4(point, 1.0f));
        low = glm::min(low, at - Vec3(radius));
        high = glm::max(high, at + Vec3(radius));
    };
    const float stretch = 1.0f / std::max(towards.y, 0.05f);
    const auto consider = [&](Vec3 point, float radius) {
        // Its shadow on the ground, where the sun's ray through it lands.
        const Vec3 ground = point - towards * (std::max(point.y, 0.0f) * stretch);
        if (seen && !seen->visible(point, radius) && !seen->visible(ground, radius)) {
            return;
        }
        include(point, radius);
        include(ground, radius);
    };
    for (const Drawable& drawable : drawables_) {
        if (drawable.castsShadow) {
            const auto [middle, radius] =
                worldBounds(drawable.mesh->centre, drawable.mesh->radius, drawable.model);
            consider(middle, radius);
        }
    }
    for (const Highlighted& ball : highlighted_) {
        consider(ball.position, 1.0f);
    }
    if (low.x > high.x) {
        return;  // nothing casts a shadow in view
    }
    constexpr float kStep = 4.0f;       // the box's size changes in steps of this many units
    constexpr float kSmallest = 12.0f;  // a box round one figure still spans its neighbours
    const float side =
        std::max(kSmallest, kStep * std::ceil(std::max(high.x - low.x, high.y - low.y) / kStep));
    const float texel = side / static_cast<float>(kShadowMapSize);
    const float middleX = std::round((low.x + high.x) * 0.5f / texel) * texel;
    const float middleY = std::round((low.y + high.y) * 0.5f / texel) * texel;
    // Light space looks down -z: the nearest point has the largest z.
    lightViewProjection_ = glm::ortho(middleX - side * 0.5f, middleX + side * 0.5f, middleY - side * 0.5f,
                                      middleY + side * 0.5f, -high.z - 5.0f, -low.z + 5.0f) *
                           view;

    // Each caster is drawn into the map as its bounding box, all of them copies of
    // one cube in one draw: a limb's shadow is the shape of the limb at the map's
    // resolution, for a fraction of the draws and the vertices of the figures.
    const GpuMesh* cube = upload(shadowBox_);
    if (!cube) {
        return;
    }
    std::vector<Batch> casters;
    casters.push_back(Batch{cube, 0, false, {}});
    const auto cast = [&](const GpuMesh& mesh, const glm::mat4& model) {
        const glm::mat4 box = glm::scale(glm::translate(model, mesh.centre), mesh.extent);
        Instance copy;
        std::copy(&box[0][0], &box[0][0] + 16, copy.model);
        casters.front().copies.push_back(copy);
    };
    for (const Drawable& drawable : drawables_) {
        if (drawable.castsShadow) {
            cast(*drawable.mesh, drawable.model);
        }
    }
    // The highlighted ball casts the shadow of the ball as drawn, round, so it is as
    // easy to find on the ground as the ball in the air.
    if (seen) {
        for (const Highlighted& ball : highlighted_) {
            const float scale = highlightScale(*ball.highlight, ball.radius,
                                               glm::length(ball.position - seen->cameraPosition),
                                               seen->focalPixels, seen->screenScale);
            addInstance(casters, ball.mesh, ballAt(ball.position, scale), ball.material->color, 0, false);
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Both faces, pushed back a little: the figures' thin parts keep their shadow
    // and their lit faces do not shadow themselves.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    glUseProgram(shadowProgram_);
    glUniformMatrix4fv(shadowViewProjection_, 1, GL_FALSE, &lightViewProjection_[0][0]);
    submit(casters, false);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    shadowMapDrawn_ = true;
}

void Renderer::batchDrawables(const View& view, std::vector<Batch>& opaque, std::vector<Batch>& background,
                              std::vector<Batch>& blended) {
    for (const Drawable& drawable : drawables_) {
        const auto [centre, radius] =
            worldBounds(drawable.mesh->centre, drawable.mesh->radius, drawable.model);
        if (!view.visible(centre, radius)) {
            ++statistics_.culled;
            continue;
        }
        const platform::Material& material = *drawable.material;
        const int mode = material.unlit ? 1 : 0;
        if (material.color.a < 0.999f) {
            addInstance(blended, drawable.mesh, drawable.model, material.color, mode, false);
        } else {
            addInstance(material.unlit ? background : opaque, drawable.mesh, drawable.model, material.color,
                        mode, true);
        }
    }
}

void Renderer::batchCrowds(platform::Runtime& runtime, const View& view, std::vector<Batch>& opaque) {
    const float seconds = static_cast<float>(frames_) / 60.0f;
    for (platform::Crowd* crowd : runtime.findComponents<platform::Crowd>()) {
        const GpuMesh* seated = crowd->enabled ? upload(crowd->seated) : nullptr;
        if (!seated) {
            continue;
        }
        const GpuMesh* arms = crowd->standing > 0 ? upload(crowd->arms) : nullptr;
        if (crowd->groups.empty()) {
            // Runs of neighbouring seats, so a stand out of view costs nothing.
            constexpr std::size_t kGroup = 96;
            for (std::size_t first = 0; first < crowd->seats.size(); first += kGroup) {
                platform::Crowd::Group group{first, std::min(kGroup, crowd->seats.size() - first)};
                Vec3 low(1e30f), high(-1e30f);
                for (std::size_t i = first; i < first + group.count; ++i) {
                    low = glm::min(low, crowd->seats[i].position);
                    high = glm::max(high, crowd->seats[i].position);
                }
                group.centre = (low + high) * 0.5f;
                group.radius = glm::length(high - low) * 0.5f + 1.5f;
                crowd->groups.push_back(group);
            }
        }
        const glm::mat4 parent = crowd->gameObject().transform().localToWorldMatrix();
        for (const platform::Crowd::Group& group : crowd->groups) {
            const Vec3 centre = Vec3(parent * glm::vec4(group.centre, 1.0f));
            if (!view.visible(centre, group.radius)) {
                ++statistics_.culled;
                continue;
            }
            for (std::size_t i = group.first; i < group.first + group.count; ++i) {
                const platform::Crowd::Seat& seat = crowd->seats[i];
                const bool up = seat.eagerness < crowd->standing;
                glm::mat4 model = glm::translate(parent, seat.position + Vec3(0, up ? crowd->rise : 0.0f, 0));
                model = glm::rotate(model, glm::radians(seat.facing), Vec3(0, 1, 0));
                const platform::Color shirt{seat.shirt.r * crowd->light, seat.shirt.g * crowd->light,
                                            seat.shirt.b * crowd->light, 1};
                addInstance(opaque, seated, model, shirt, 0, true);
                if (up && arms) {
                    // Arms waved overhead, each spectator to his own beat.
                    const float swing = 22.0f * std::sin(seconds * 7.0f + seat.eagerness * 40.0f);
                    glm::mat4 waving = glm::translate(model, crowd->shoulders);
                    waving = glm::rotate(waving, glm::radians(swing), Vec3(0, 0, 1));
                    waving = glm::translate(waving, -crowd->shoulders);
                    addInstance(opaque, arms, waving, shirt, 0, true);
                }
            }
        }
    }
}

void Renderer::drawGroundMarks(platform::Runtime& runtime, const View& view) {
    const GpuMesh* disc = upload(shadowMesh_);
    const GpuMesh* decal = upload(decalMesh_);
    if (!disc || !decal) {
        return;
    }
    std::vector<Batch> marks;
    if (shadowMapDrawn_) {
        // Where the sun's shadow of each caster can fall on the ground: a mark there
        // looks the map up; nowhere else on the field needs to. Marks over marks are
        // drawn once (depth test on equal depth fails), so shadows never double up.
        const Vec3 towards = lightTowards_;
        const Vec3 along = glm::normalize(Vec3(-towards.x, 0, -towards.z) + Vec3(1e-6f, 0, 0));
        const Vec3 across(-along.z, 0, along.x);
        const float stretch =
            std::sqrt(std::max(0.0f, 1.0f - towards.y * towards.y)) / std::max(towards.y, 0.05f);
        const auto mark = [&](Vec3 centre, float radius) {
            const float ground = groundAt(centre.x, centre.z);
            const float height = std::max(0.0f, centre.y - ground);
            const Vec3 onGround = Vec3(centre.x, ground + 0.012f, centre.z) + along * (height * stretch);
            const float length = radius * (1.0f + stretch) + 0.1f;
            const float width = radius + 0.1f;
            if (!view.visible(onGround, length)) {
                return;
            }
            glm::mat4 model(1.0f);
            model[0] = glm::vec4(along * length, 0);
            model[1] = glm::vec4(0, 1, 0, 0);
            model[2] = glm::vec4(across * width, 0);
            model[3] = glm::vec4(onGround, 1);
            addInstance(marks, decal, model, platform::Color{0, 0, 0, 1}, 4, false);
        };
        for (const Drawable& drawable : drawables_) {
            if (drawable.castsShadow) {
                const auto [centre, radius] =
                    worldBounds(drawable.mesh->centre, drawable.mesh->radius, drawable.model);
                // Only what stands near the ground throws a shadow worth a mark.
                if (centre.y - radius < 30.0f) {
                    mark(centre, radius);
                }
            }
        }
        for (const Highlighted& ball : highlighted_) {
            const float scale =
                highlightScale(*ball.highlight, ball.radius, glm::length(ball.position - view.cameraPosition),
                               view.focalPixels, view.screenScale);
            mark(ball.position, ball.radius * scale * 1.3f);
        }
    } else {
        // Blob shadows: they soften and fade as their object rises, so a ball in
        // flight shows how high it is.
        for (platform::BlobShadow* shadow : runtime.findComponents<platform::BlobShadow>()) {
            if (!shadow->enabled) {
                continue;
            }
            const platform::GameObject& object = shadow->gameObject();
            const platform::ReplayPicture::Pose* pose = poseInReplay(object);
            if (replay_ && !pose) {
                continue;
            }
            const Vec3 position = pose ? Vec3(pose->world[3]) : object.transform().position();
            float radius = shadow->radius;
            if (auto* highlight = object.getComponent<platform::BallHighlight>();
                highlight && highlight->enabled) {
                // The ball's shadow grows with the ball, so it can be judged from afar too.
                const Vec3 ground(position.x, 0.0f, position.z);
                radius *= highlightScale(*highlight, radius, glm::length(ground - view.cameraPosition),
                                         view.focalPixels, view.screenScale);
            }
            const float height = std::max(0.0f, position.y);
            const float strength = 0.5f * std::clamp(1.0f - height / 30.0f, 0.2f, 1.0f);
            const float size = radius * (1.0f + std::min(height, 20.0f) * 0.04f);
            glm::mat4 model = glm::translate(
                glm::mat4(1.0f), Vec3(position.x, groundAt(position.x, position.z) + 0.008f, position.z));
            model = glm::scale(model, Vec3(size, 1, size));
            addInstance(marks, disc, model, platform::Color{0, 0, 0, strength}, 2, false);
        }
    }
    // Where a highlighted ball last bounced: a mark on the ground, fading out.
    std::vector<Batch> bounces;
    for (const Highlighted& ball : highlighted_) {
        const platform::BallHighlight& h = *ball.highlight;
        if (h.bounceFramesLeft <= 0) {
            continue;
        }
        const Vec3 ground(h.bouncePoint.x, groundAt(h.bouncePoint.x, h.bouncePoint.z) + 0.012f,
                          h.bouncePoint.z);
        const float size = 2.2f * ball.radius *
                           highlightScale(h, ball.radius, glm::length(ground - view.cameraPosition),
                                          view.focalPixels, view.screenScale);
        glm::mat4 model = glm::translate(glm::mat4(1.0f), ground);
        model = glm::scale(model, Vec3(size, 1, size));
        const float fade = std::min(1.0f, static_cast<float>(h.bounceFramesLeft) / 20.0f);
        addInstance(bounces, disc, model,
                    platform::Color{h.bounceColor.r, h.bounceColor.g, h.bounceColor.b, 0.85f * fade}, 1,
                    false);
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-2.0f, -2.0f);
    if (shadowMapDrawn_) {
        glDepthMask(GL_TRUE);
        glDepthFunc(GL_LESS);
    } else {
        glDepthMask(GL_FALSE);
    }
    submit(marks);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glPolygonOffset(-3.0f, -3.0f);
    submit(bounces);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
}

void Renderer::drawHighlightedBalls(const View& view) {
    // A fading trail, then a dark rim (the back faces of a slightly larger copy)
    // and the ball itself at its minimum on-screen size.
    for (const Highlighted& ball : highlighted_) {
        const platform::BallHighlight& h = *ball.highlight;
        const float distance = glm::length(ball.position - view.cameraPosition);
        const float scale = highlightScale(h, ball.radius, distance, view.focalPixels, view.screenScale);
        const std::size_t count = h.recent.size();
        std::vector<Batch> trail;
        for (std::size_t i = 0; i + 1 < count; ++i) {
            const float age = static_cast<float>(count - 1 - i) / static_cast<float>(count);
            platform::Color color = h.trailColor;
            color.a = 0.55f * (1.0f - age);
            const float pointScale =
                highlightScale(h, ball.radius, glm::length(h.recent[i] - view.cameraPosition),
                               view.focalPixels, view.screenScale);
            addInstance(trail, ball.mesh, ballAt(h.recent[i], pointScale * (1.0f - 0.5f * age)), color, 1,
                        false);
        }
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        submit(trail);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        const float radiusPixels = ball.radius * scale * view.focalPixels / std::max(distance, 0.01f);
        const float rim = std::max(0.3f, 1.5f / std::max(radiusPixels, 0.1f));
        std::vector<Batch> outline, body;
        addInstance(outline, ball.mesh, ballAt(ball.position, scale * (1.0f + rim)), h.outline, 1, false);
        addInstance(body, ball.mesh, ballAt(ball.position, scale), ball.material->color, 0, false);
        glCullFace(GL_FRONT);
        submit(outline);
        glCullFace(GL_BACK);
        submit(body);
    }
}

void Renderer::drawScene(platform::Runtime& runtime, const View& view) {
    for (const Uniforms& u : programs_) {
        if (u.program) {
            glUseProgram(u.program);
            glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, &view.viewProjection[0][0]);
            glUniform3fv(u.cameraPosition, 1, &view.cameraPosition[0]);
        }
    }

    std::vector<Batch> opaque, background, blended;
    batchDrawables(view, opaque, background, blended);
    batchCrowds(runtime, view, opaque);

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

    drawGroundMarks(runtime, view);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    submit(blended);

    drawHighlightedBalls(view);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

// Takes effect at the next drawFrame, which makes, resizes or frees the off-screen picture as
// needed.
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
        stretchProgram_ =
            gl::linkProgram(kStretchVertexShader, kStretchFragmentShader, error, kStretchDefines);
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
    // A whole number of screen pixels to each of the picture's (a phone's CSS pixels at
    // its pixel ratio) is copied as it is: smoothing would only blur it, and costs a
    // software renderer a good part of the frame at a phone's resolution.
    const bool whole = width_ % width == 0 && height_ % height == 0 && width_ / width == height_ / height;
    const GLint filter = whole ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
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

// May be called when nothing is held. The three objects are made and freed together, so the
// framebuffer's name stands for them all, and zeroing the names and sizes makes the next
// prepareSceneTarget build afresh. The stretch program is kept.
void Renderer::releaseSceneTarget() {
    if (sceneFramebuffer_) {
        glDeleteFramebuffers(1, &sceneFramebuffer_);
        glDeleteTextures(1, &sceneColor_);
        glDeleteRenderbuffers(1, &sceneDepth_);
    }
    sceneFramebuffer_ = sceneColor_ = sceneDepth_ = 0;
    sceneTargetWidth_ = sceneTargetHeight_ = 0;
}

bool Renderer::chooseSceneTarget(int& sceneWidth, int& sceneHeight) {
    // The 3D view's picture: the framebuffer itself at scale 1, else a smaller one.
    sceneWidth = width_;
    sceneHeight = height_;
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
    pictureScale_ = scaled ? static_cast<float>(sceneHeight) / static_cast<float>(height_) : 1.0f;
    statistics_.renderScale = scaled ? renderScale_ : 1.0f;
    statistics_.sceneWidth = sceneWidth;
    statistics_.sceneHeight = sceneHeight;
    return scaled;
}

void Renderer::drawCameras(platform::Runtime& runtime, const Light& light) {
    lightTowards_ = light.towardsLight;
    // A full shadow on open ground leaves the ambient share of its sunlit colour.
    const auto brightness = [](platform::Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; };
    const float i = light.intensity;
    const float sunOnGround = brightness(light.color) * i * std::max(light.towardsLight.y, 0.0f);
    const float skyOnGround = brightness(light.ambient);
    for (const Uniforms& u : programs_) {
        if (!u.program) {
            continue;
        }
        glUseProgram(u.program);
        glUniform3fv(u.towardsLight, 1, &light.towardsLight[0]);
        glUniform3f(u.lightColor, light.color.r * i, light.color.g * i, light.color.b * i);
        glUniform3f(u.ambientColor, light.ambient.r, light.ambient.g, light.ambient.b);
        glUniform3f(u.fogColor, light.fog.r, light.fog.g, light.fog.b);
        glUniform1f(u.fogDensity, light.fogDensity);
        glUniformMatrix4fv(u.lightViewProjection, 1, GL_FALSE, &lightViewProjection_[0][0]);
        // A touch lighter than that: light bounced off the ground and the stands fills shadows in.
        glUniform1f(u.markDarkness, 0.85f * sunOnGround / std::max(sunOnGround + skyOnGround, 0.001f));
    }
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMapDrawn_ ? shadowDepth_ : 0);
    glActiveTexture(GL_TEXTURE0);

    // The logical screen in the picture's pixels, GL's origin bottom-left.
    const float screenX = area_.x * pictureScale_;
    const float screenY = (static_cast<float>(height_) - area_.y - area_.height) * pictureScale_;
    const float screenWidth = area_.width * pictureScale_;
    const float screenHeight = area_.height * pictureScale_;
    glEnable(GL_SCISSOR_TEST);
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
        ++statistics_.cameras;
        const View view = viewOfReplay(*replay_, static_cast<float>(w), static_cast<float>(h));
        drawScene(runtime, view);
        // The path, in the framebuffer's pixels (top-left origin), for the widget painter to draw.
        for (const Vec3& point : replay_->path) {
            const glm::vec4 clip = view.viewProjection * glm::vec4(point, 1.0f);
            if (clip.w <= 1e-4f) {
                continue;
            }
            const float glX = static_cast<float>(x) + (clip.x / clip.w * 0.5f + 0.5f) * static_cast<float>(w);
            const float glY = static_cast<float>(y) + (clip.y / clip.w * 0.5f + 0.5f) * static_cast<float>(h);
            painter_->underlayPath.emplace_back(glX / pictureScale_,
                                                static_cast<float>(height_) - glY / pictureScale_);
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
        const View view = viewFrom(*camera, static_cast<float>(h));
        drawScene(runtime, view);
    }
    glDisable(GL_SCISSOR_TEST);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
}

void Renderer::stretchToScreen() {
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

void Renderer::drawFrame(platform::Runtime& runtime) {
    if (!ready_) {
        return;
    }
    ++frames_;
    statistics_ = FrameStatistics{};
    int sceneWidth = 0, sceneHeight = 0;
    const bool scaled = chooseSceneTarget(sceneWidth, sceneHeight);

    followHighlightedBalls(runtime);
    replay_ = runtime.replayPicture();
    gatherDrawables(runtime);
    const Light light = findLight(runtime);
    drawShadowMap(light, runtime);
    statistics_.shadowMap = shadowMapDrawn_;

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
    drawCameras(runtime, light);
    if (scaled) {
        stretchToScreen();
    }
    glViewport(0, 0, width_, height_);
    glUseProgram(0);

    statistics_.widgets = painter_->draw(runtime, area_, width_, height_, cornerText_);
    if (frames_ % 300 == 0) {
        forgetUnusedMeshes();
    }
}

// Returns the window's picture as RGBA bytes, top row first. It reads the back buffer, so it must
// be called after drawFrame and before the buffers are swapped, which leaves the back buffer's
// contents undefined.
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
    // Swaps rows from the outside inwards; with 5 rows it swaps 0 with 4 and 1 with 3, and the
    // middle row stays in place.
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

// Has the same timing needs as readPixels. The last argument to the PNG writer is the length of a
// row in bytes, and error is set only when writing fails.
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
