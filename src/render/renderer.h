#pragma once
// Draws the runtime's scene with OpenGL 3.3 core: the sun's shadow map, then
// every enabled camera in depth order into its viewport (meshes lit by the sun,
// the shadows laid on the ground, the highlighted ball), then the widgets through
// Dear ImGui. Needs a current GL context.
//
// Every copy of one mesh in one pass goes in one instanced draw (the figures'
// limbs, the shadows, the stumps), so a match frame costs a few dozen draws
// however many figures stand on the field. Below a render scale of 1 the 3D view
// is drawn into a smaller picture and stretched to the screen; the widgets are
// drawn afterwards at the screen's own size, so text stays sharp.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/camera.h"
#include "platform/renderable.h"
#include "platform/replay_picture.h"
#include "platform/runtime.h"
#include "render/screen.h"

namespace render {

class WidgetPainter;

struct FrameStatistics {
    int cameras = 0;
    int drawCalls = 0;
    int culled = 0;  // meshes outside every camera's view, not drawn
    long triangles = 0;
    int widgets = 0;
    float renderScale = 1;
    int sceneWidth = 0, sceneHeight = 0;  // pixels the 3D view was drawn at
    bool shadowMap = false;               // the sun's shadow map was drawn
};

class Renderer : public platform::FrameDrawer {
  public:
    Renderer();
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Compiles shaders and prepares ImGui; false (and why) when the context cannot.
    bool initialise(std::string& error);
    // Framebuffer size in pixels; the logical screen is fitted into it.
    void setDrawableSize(int width, int height);
    ScreenArea screenArea() const { return area_; }

    // The share of the screen's width and height the 3D view is drawn at (0.25 to 1).
    void setRenderScale(float scale);
    float renderScale() const { return renderScale_; }
    // A line drawn over everything in the top-left corner (the frame counter); empty for none.
    void setCornerText(std::string text) { cornerText_ = std::move(text); }

    // Real-time shadows from the sun (the high quality setting); without them every
    // object that asks for one gets a soft round shadow under it.
    void setShadows(bool on) { shadowsWanted_ = on; }
    bool shadows() const { return shadowsWanted_; }

    // Copies of a mesh drawn as one mesh of their own, placed on the CPU, instead of
    // one instanced draw: a renderer that pays for each copy of an instanced draw as
    // for a draw of its own (the browser's software one) draws a crowd in one go.
    // The picture is the same either way.
    void setMergeCopies(bool on) { mergeCopies_ = on; }
    bool mergeCopies() const { return mergeCopies_; }

    void drawFrame(platform::Runtime& runtime) override;
    const FrameStatistics& lastFrame() const { return statistics_; }

    // The framebuffer as drawn, RGBA rows from the top.
    std::vector<std::uint8_t> readPixels(int& width, int& height) const;
    bool writePng(const std::string& path, std::string& error) const;

  private:
    struct GpuMesh;
    struct Instance;
    struct MergedVertex;
    struct Batch;
    struct Drawable;
    struct Highlighted;
    struct View;
    struct Light;
    const GpuMesh* upload(const std::shared_ptr<const platform::Mesh>& mesh);

    // The stages of a frame, in order.
    bool chooseSceneTarget(int& sceneWidth, int& sceneHeight);
    Light findLight(platform::Runtime& runtime) const;
    void gatherDrawables(platform::Runtime& runtime);
    // An object's recorded pose in the replay on show (nullptr when none, or hidden then).
    const platform::ReplayPicture::Pose* poseInReplay(const platform::GameObject& object) const;
    // What a camera sees, for a picture `heightPixels` high.
    View viewFrom(const platform::Camera& camera, float heightPixels) const;
    // What a replay's camera sees, for a picture `widthPixels` by `heightPixels`.
    View viewOfReplay(const platform::ReplayPicture& replay, float widthPixels, float heightPixels) const;
    void drawShadowMap(const Light& light, platform::Runtime& runtime);
    void drawCameras(platform::Runtime& runtime, const Light& light);
    void stretchToScreen();

    // The stages of one camera's picture. `focalPixels`: pixels on screen per unit
    // of size at one unit of distance.
    void drawScene(platform::Runtime& runtime, const View& view);
    void batchDrawables(const View& view, std::vector<Batch>& opaque, std::vector<Batch>& background,
                        std::vector<Batch>& blended);
    void batchCrowds(platform::Runtime& runtime, const View& view, std::vector<Batch>& opaque);
    void drawGroundMarks(platform::Runtime& runtime, const View& view);
    void drawHighlightedBalls(const View& view);

    bool prepareShadowTarget();
    void releaseShadowTarget();
    void followHighlightedBalls(platform::Runtime& runtime);
    void forgetUnusedMeshes();
    // The smaller picture the 3D view goes to below scale 1; false when it cannot be made.
    bool prepareSceneTarget(int width, int height);
    void releaseSceneTarget();
    // Adds one copy of `mesh`: to the batch before it when that draws the same, else a new batch.
    void addInstance(std::vector<Batch>& batches, const GpuMesh* mesh, const glm::mat4& model,
                     const platform::Color& color, int mode, bool mergeAnywhere);
    // `mainProgram`: the lit program is in use (false: the shadow map's, which has no mode).
    void submit(const std::vector<Batch>& batches, bool mainProgram = true);
    // Whether `batch` goes as one merged mesh (setMergeCopies); appends its vertices and indices if so.
    bool mergeBatch(const Batch& batch);
    void uploadMerged();

    // The replay shown in place of the live scene this frame, or nullptr.
    const platform::ReplayPicture* replay_ = nullptr;
    bool ready_ = false;
    int width_ = 1280, height_ = 720;
    ScreenArea area_;
    // One variant of the lit program and where its uniforms are.
    struct Uniforms {
        unsigned program = 0;
        int viewProjection = -1, mode = -1, towardsLight = -1, lightColor = -1, ambientColor = -1;
        int cameraPosition = -1, fogColor = -1, fogDensity = -1;
        int lightViewProjection = -1, shadowMap = -1, shadowTexel = -1, markDarkness = -1;
    };
    // Plain (every mode but marks) and mark (mode 4: a shadow laid on the ground,
    // looked up in the shadow map); plain for all without a shadow map.
    std::array<Uniforms, 2> programs_;
    const Uniforms& programFor(int mode) const;
    bool compileVariant(std::size_t index, std::string& error);
    bool prepareShadowPrograms();
    bool shadowProgramsTried_ = false;
    std::map<const platform::Mesh*, std::unique_ptr<GpuMesh>> meshes_;
    std::shared_ptr<const platform::Mesh> shadowMesh_;
    std::shared_ptr<const platform::Mesh> decalMesh_;
    std::shared_ptr<const platform::Mesh> shadowBox_;  // a unit cube: every caster's stand-in in the map
    // This frame's meshes, gathered once for the shadow map and every camera.
    std::vector<Drawable> drawables_;
    std::vector<Highlighted> highlighted_;
    // The sun's shadow map: a depth picture of the casters seen from the sun.
    bool shadowsWanted_ = true;
    bool shadowMapDrawn_ = false;  // this frame
    unsigned shadowProgram_ = 0;
    int shadowViewProjection_ = -1;
    unsigned shadowFramebuffer_ = 0, shadowDepth_ = 0;
    glm::mat4 lightViewProjection_{1.0f};
    platform::Vec3 lightTowards_{0, 1, 0};
    std::unique_ptr<WidgetPainter> painter_;
    FrameStatistics statistics_;
    long frames_ = 0;
    float renderScale_ = 1;
    float pictureScale_ = 1;  // this frame's picture height over the screen's
    std::string cornerText_;
    unsigned instanceBuffer_ = 0;
    std::vector<Instance> instances_;
    std::size_t instanceCapacity_ = 0;  // bytes the instance buffer holds
    bool mergeCopies_ = false;
    std::vector<MergedVertex> mergedVertices_;
    std::vector<std::uint32_t> mergedIndices_;
    std::vector<std::pair<std::size_t, std::size_t>>
        mergedRanges_;  // per batch of a pass: first index, count
    unsigned mergedArray_ = 0, mergedVertexBuffer_ = 0, mergedIndexBuffer_ = 0;
    std::size_t mergedVertexCapacity_ = 0, mergedIndexCapacity_ = 0;   // bytes
    unsigned sceneFramebuffer_ = 0, sceneColor_ = 0, sceneDepth_ = 0;  // colour: a texture
    unsigned stretchProgram_ = 0, stretchArray_ = 0;
    int sceneTargetWidth_ = 0, sceneTargetHeight_ = 0;
};

}  // namespace render
