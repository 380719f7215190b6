#pragma once
// Draws the runtime's scene with OpenGL 3.3 core: every enabled camera in depth
// order into its viewport, meshes lit by the sun, blob shadows, then the
// widgets through Dear ImGui. Needs a current GL context.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/renderable.h"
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

    void drawFrame(platform::Runtime& runtime) override;
    const FrameStatistics& lastFrame() const { return statistics_; }

    // The framebuffer as drawn, RGBA rows from the top.
    std::vector<std::uint8_t> readPixels(int& width, int& height) const;
    bool writePng(const std::string& path, std::string& error) const;

  private:
    struct GpuMesh;
    const GpuMesh* upload(const std::shared_ptr<const platform::Mesh>& mesh);
    // `focalPixels`: pixels on screen per unit of size at one unit of distance.
    void drawScene(platform::Runtime& runtime, const glm::mat4& viewProjection,
                   platform::Vec3 cameraPosition, float focalPixels);
    void followHighlightedBalls(platform::Runtime& runtime);
    void forgetUnusedMeshes();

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
};

}  // namespace render
