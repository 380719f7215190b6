#pragma once
// Draws the runtime's scene with OpenGL 3.3 core: every enabled camera in depth
// order into its viewport, meshes lit by the sun, blob shadows, then the
// widgets through Dear ImGui. Needs a current GL context.
//
// Every copy of one mesh in one pass goes in one instanced draw (the figures'
// limbs, the shadows, the stumps), so a match frame costs a few dozen draws
// however many figures stand on the field. Below a render scale of 1 the 3D view
// is drawn into a smaller picture and stretched to the screen; the widgets are
// drawn afterwards at the screen's own size, so text stays sharp.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/renderable.h"
#include "platform/runtime.h"
#include "render/screen.h"

namespace platform {
struct ReplayPicture;
}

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

    void drawFrame(platform::Runtime& runtime) override;
    const FrameStatistics& lastFrame() const { return statistics_; }

    // The framebuffer as drawn, RGBA rows from the top.
    std::vector<std::uint8_t> readPixels(int& width, int& height) const;
    bool writePng(const std::string& path, std::string& error) const;

  private:
    struct GpuMesh;
    struct Instance;
    struct Batch;
    const GpuMesh* upload(const std::shared_ptr<const platform::Mesh>& mesh);
    // `focalPixels`: pixels on screen per unit of size at one unit of distance.
    void drawScene(platform::Runtime& runtime, const glm::mat4& viewProjection,
                   platform::Vec3 cameraPosition, float focalPixels);
    void followHighlightedBalls(platform::Runtime& runtime);
    void forgetUnusedMeshes();
    // The smaller picture the 3D view goes to below scale 1; false when it cannot be made.
    bool prepareSceneTarget(int width, int height);
    void releaseSceneTarget();
    // Adds one copy of `mesh`: to the batch before it when that draws the same, else a new batch.
    void addInstance(std::vector<Batch>& batches, const GpuMesh* mesh, const glm::mat4& model,
                     const platform::Color& color, int mode, bool mergeAnywhere);
    void submit(const std::vector<Batch>& batches);

    // The replay shown in place of the live scene this frame, or nullptr.
    const platform::ReplayPicture* replay_ = nullptr;
    bool ready_ = false;
    int width_ = 1280, height_ = 720;
    ScreenArea area_;
    unsigned program_ = 0;
    struct Uniforms;
    std::unique_ptr<Uniforms> uniforms_;
    std::map<const platform::Mesh*, std::unique_ptr<GpuMesh>> meshes_;
    std::shared_ptr<const platform::Mesh> shadowMesh_;
    std::unique_ptr<WidgetPainter> painter_;
    FrameStatistics statistics_;
    long frames_ = 0;
    float renderScale_ = 1;
    float pictureScale_ = 1;  // this frame's picture height over the screen's
    std::string cornerText_;
    unsigned instanceBuffer_ = 0;
    std::vector<Instance> instances_;
    std::size_t instanceCapacity_ = 0;  // bytes the instance buffer holds
    unsigned sceneFramebuffer_ = 0, sceneColor_ = 0, sceneDepth_ = 0;  // colour: a texture
    unsigned stretchProgram_ = 0, stretchArray_ = 0;
    int sceneTargetWidth_ = 0, sceneTargetHeight_ = 0;
};

}  // namespace render
