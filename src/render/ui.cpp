/*
 * Paints one frame of widgets by filling a single ImGui foreground draw list and sending its
 * triangles to OpenGL. WidgetPainter::initialise must succeed first: it makes the ImGui context,
 * loads the font and builds the Gpu objects, and until then draw paints nothing. Each draw
 * collects the active widgets, sorts them by layer, turns their logical rectangles into
 * framebuffer pixels with y down, and adds shapes and text in the order they should cover each
 * other. Gpu::draw then uploads the finished lists and leaves the GL state as the 3D view expects
 * it. Both steps need the GL context current.
 */
#include "render/ui.h"

#include <imgui.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/widgets.h"
#include "render/gl.h"
#include "render/pictures.h"

namespace render {

namespace {

// Bold reads best over a moving 3D picture; the plain face is the fallback.
const char* const kFontFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};
// Glyphs are rasterised once at this size and scaled for every text size.
constexpr float kAtlasPixels = 64.0f;
// Every text the game shows is plain ASCII: only those glyphs go in the atlas (half
// the atlas Latin-1 made, built and uploaded in half the time). The browser build
// ships the font cut to the same glyphs.
const ImWchar kGlyphs[] = {0x0020, 0x007E, 0};

// `lighten` is added to red, green and blue and capped at 1, so 0.9 lightened by 0.18 gives 1.
// Alpha is only multiplied, which is how a disabled widget fades without changing its hue.
ImU32 toColour(const platform::Color& c, float alphaScale = 1.0f, float lighten = 0.0f) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(std::min(1.0f, c.r + lighten), std::min(1.0f, c.g + lighten),
                                                 std::min(1.0f, c.b + lighten), c.a * alphaScale));
}

// A rectangle in framebuffer pixels with y down: `min` is the top left corner and `max` the bottom
// right, the order ImGui's rectangle calls expect.
struct PixelBox {
    ImVec2 min, max;
};

// Logical y points up, so the top edge is at y + height and the bottom edge at y. Mapping those
// two corners, rather than the rectangle's own origin, keeps `min` above `max` in pixels.
PixelBox toPixels(const ScreenArea& area, const platform::Rect& rect) {
    const platform::Vec2 topLeft = area.toTarget(platform::Vec2(rect.x, rect.y + rect.height));
    const platform::Vec2 bottomRight = area.toTarget(platform::Vec2(rect.x + rect.width, rect.y));
    return {ImVec2(topLeft.x, topLeft.y), ImVec2(bottomRight.x, bottomRight.y)};
}

// Measures the text first, then places it by `align` across the box and centred down it. Text
// larger than the box is not cut to it. `alpha` fades the shadow only, as `colour` already carries
// its own.
void text(ImDrawList& list, ImFont* font, float size, const PixelBox& box, const std::string& value,
          platform::TextAlign align, ImU32 colour, float alpha) {
    if (value.empty() || !font) {
        return;
    }
    const float width = box.max.x - box.min.x;
    // ImGui takes a wrap width of 0 as no wrapping, so only left-aligned text breaks into lines.
    // The x below is worked out from the whole text's extent, which places a single line
    // correctly: 60 pixels of text in a box 100 wide starts 20 in when centred and 40 in when
    // right-aligned.
    const float wrap = align == platform::TextAlign::Left ? width : 0.0f;
    const ImVec2 extent = font->CalcTextSizeA(size, 1e9f, wrap, value.c_str());
    float x = box.min.x;
    if (align == platform::TextAlign::Center) {
        x = box.min.x + (width - extent.x) * 0.5f;
    } else if (align == platform::TextAlign::Right) {
        x = box.max.x - extent.x;
    }
    const float y = (box.min.y + box.max.y - extent.y) * 0.5f;
    // A soft drop shadow keeps text readable over grass and sky alike.
    const float offset = std::max(1.0f, size * 0.06f);
    // The shadow goes in before the text so that the text covers it. At size 50 it is shifted by 3
    // pixels; for small text the shift stays at 1.
    list.AddText(font, size, ImVec2(x + offset, y + offset),
                 ImGui::ColorConvertFloat4ToU32(ImVec4(0, 0, 0, 0.55f * alpha)), value.c_str(), nullptr,
                 wrap);
    list.AddText(font, size, ImVec2(x, y), colour, value.c_str(), nullptr, wrap);
}

// A sketch's items, from its own units into the pixels of `box`.
void drawSketch(ImDrawList& list, ImFont* font, const platform::Sketch& sketch, const PixelBox& box) {
    // Keeps the divisions below from dividing by zero when the sketch's rectangle is empty.
    const float width = std::max(1.0f, sketch.rect.width);
    const float height = std::max(1.0f, sketch.rect.height);
    const float across = (box.max.x - box.min.x) / width;
    const float up = (box.max.y - box.min.y) / height;
    // Sketch units start at the bottom left with y up, so y is measured upwards from the bottom of
    // the box. With a sketch 200 high in a box of 100 pixels, a point at y 50 lands 25 pixels
    // above the bottom edge.
    const auto at = [&](platform::Vec2 point) {
        return ImVec2(box.min.x + point.x * across, box.max.y - point.y * up);
    };
    // Widths, radii and text heights in the sketch's units, as its width scales them.
    const float scale = across;
    for (const platform::SketchItem& item : sketch.items) {
        const ImU32 colour = toColour(item.color);
        switch (item.kind) {
            case platform::SketchItem::Kind::Line:
                list.AddLine(at(item.from), at(item.to), colour, std::max(1.0f, item.size * scale));
                break;
            case platform::SketchItem::Kind::Box: {
                const ImVec2 a = at(item.from), b = at(item.to);
                // The two ends may be any opposite corners, and the flip of y swaps which one is
                // higher, so they are sorted into top left and bottom right.
                list.AddRectFilled(ImVec2(std::min(a.x, b.x), std::min(a.y, b.y)),
                                   ImVec2(std::max(a.x, b.x), std::max(a.y, b.y)), colour);
                break;
            }
            case platform::SketchItem::Kind::Disc:
                list.AddCircleFilled(at(item.from), std::max(1.0f, item.size * scale), colour, 20);
                break;
            case platform::SketchItem::Kind::Ring:
                list.AddCircle(at(item.from), std::max(1.0f, item.radius * scale), colour, 64,
                               std::max(1.0f, item.size * scale));
                break;
            case platform::SketchItem::Kind::Text: {
                if (!font || item.text.empty()) {
                    break;
                }
                const float size = item.size * scale;
                const ImVec2 extent = font->CalcTextSizeA(size, 1e9f, 0.0f, item.text.c_str());
                ImVec2 point = at(item.from);
                // AddText takes the top left corner, while the item's point marks the middle of
                // the text's height, and its left end, centre or right end by `align`.
                point.y -= extent.y * 0.5f;
                if (item.align == platform::TextAlign::Center) {
                    point.x -= extent.x * 0.5f;
                } else if (item.align == platform::TextAlign::Right) {
                    point.x -= extent.x;
                }
                list.AddText(font, size, point, colour, item.text.c_str());
                break;
            }
        }
    }
}

// ImGui's triangles, coloured per vertex and textured by the font atlas (text) or
// its white texel (shapes), in pixels from the top left.
const char* const kVertexShader = R"(
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 atlasAt;
layout(location = 2) in vec4 colour;
uniform vec2 pixelsToClip;
out vec2 fragmentAtlasAt;
out vec4 fragmentColour;
void main() {
    fragmentAtlasAt = atlasAt;
    fragmentColour = colour;
    gl_Position = vec4(position.x * pixelsToClip.x - 1.0, 1.0 - position.y * pixelsToClip.y, 0.0, 1.0);
}
)";

// One multiplication serves both uses: a glyph's texels bring its coverage in alpha, and the white
// texel is 1 in every channel, so a shape keeps its vertex colour.
const char* const kFragmentShader = R"(
precision mediump float;
uniform sampler2D atlas;
in vec2 fragmentAtlasAt;
in vec4 fragmentColour;
out vec4 outColour;
void main() {
    outColour = fragmentColour * texture(atlas, fragmentAtlasAt);
}
)";

}  // namespace

// Drawn by the game itself rather than ImGui's own OpenGL code: that one reads some
// thirty pieces of GL state back before each draw to restore them after, and in a
// browser each such read waits for the GPU process to finish every command before
// it (most of a frame's time, in Chromium). Here nothing is read back: the state
// the 3D view expects is set again at the end.
struct WidgetPainter::Gpu {
    // Zero is GL's name for no object and the delete calls ignore it, so destroy() also works
    // after create() has failed part way.
    GLuint program = 0, vertexArray = 0, vertexBuffer = 0, indexBuffer = 0, atlas = 0;
    GLint pixelsToClip = -1;
    // The largest upload sizes so far, in bytes. They grow and never shrink, so the buffers settle
    // at one size instead of changing with every list.
    GLsizeiptr vertexBytes = 0, indexBytes = 0;

    // The fonts must be in the atlas before this runs, because their pixels are uploaded here
    // once. A failed link returns before any of the other objects exist.
    bool create(ImFontAtlas& fonts, std::string& error) {
        program = gl::linkProgram(kVertexShader, kFragmentShader, error, "", "widget shader");
        if (!program) {
            return false;
        }
        pixelsToClip = glGetUniformLocation(program, "pixelsToClip");
        // glUniform1i writes to the program in use, so it has to be bound first. Unit 0 matches
        // the GL_TEXTURE0 that draw() selects.
        glUseProgram(program);
        glUniform1i(glGetUniformLocation(program, "atlas"), 0);
        glUseProgram(0);

        glGenVertexArrays(1, &vertexArray);
        glGenBuffers(1, &vertexBuffer);
        glGenBuffers(1, &indexBuffer);
        glBindVertexArray(vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        // The index buffer's binding is stored in the vertex array, unlike that of
        // GL_ARRAY_BUFFER. That is why draw() binds the vertex buffer again but not this one, and
        // why only the vertex buffer is unbound after the vertex array is released.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glEnableVertexAttribArray(2);
        pointAttributes(0);
        glBindVertexArray(0);
        glBindBuffer(GL_ARRAY_BUFFER, 0);

        unsigned char* pixels = nullptr;
        int width = 0, height = 0;
        // Builds the atlas if it has not been built yet. The pixels stay in the atlas's ownership
        // and must not be freed here.
        fonts.GetTexDataAsRGBA32(&pixels, &width, &height);
        glGenTextures(1, &atlas);
        glBindTexture(GL_TEXTURE_2D, atlas);
        // GL's default minifying filter needs mipmaps, and none are made; without this line the
        // texture would be incomplete and sample as black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        glBindTexture(GL_TEXTURE_2D, 0);
        // ImGui hands this id back as TextureId in the commands that use the atlas, where draw()
        // casts it to a texture name again.
        fonts.SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(atlas)));
        return true;
    }

    // The vertices from `first` on: a list longer than 16-bit indices reach is drawn
    // in parts, each with its own first vertex (WebGL has no base-vertex draw).
    static void pointAttributes(unsigned first) {
        // GL takes the byte offset into the bound buffer in the form of a pointer. With ImGui's
        // usual vertex of 20 bytes, starting at vertex 1000 means offset 20000. The vertex buffer
        // must be bound to GL_ARRAY_BUFFER, as each glVertexAttribPointer call records that
        // binding.
        const auto at = [first](std::size_t offset) {
            return reinterpret_cast<const void*>(first * sizeof(ImDrawVert) + offset);
        };
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), at(offsetof(ImDrawVert, pos)));
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), at(offsetof(ImDrawVert, uv)));
        // GL_TRUE scales the colour's bytes from 0..255 to the 0..1 that the shader multiplies
        // with.
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert),
                              at(offsetof(ImDrawVert, col)));
    }

    // Gpu has no destructor that does this, so its owner must call it, once, while the GL context
    // is still current.
    void destroy() {
        glDeleteTextures(1, &atlas);
        glDeleteBuffers(1, &vertexBuffer);
        glDeleteBuffers(1, &indexBuffer);
        glDeleteVertexArrays(1, &vertexArray);
        glDeleteProgram(program);
    }

    // Sets all the state it relies on itself, then uploads and draws one list at a time through
    // the same two buffers. `width` and `height` are the framebuffer's, in pixels.
    void draw(const ImDrawData& data, int width, int height) {
        glViewport(0, 0, width, height);
        glEnable(GL_BLEND);
        glBlendEquation(GL_FUNC_ADD);
        // Alpha has its own factors so that an opaque target stays opaque: half-transparent paint
        // over alpha 1 gives 0.5 + 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_CULL_FACE);
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_SCISSOR_TEST);
        glUseProgram(program);
        // With a display 800 wide the factor is 0.0025, so x 0 becomes -1 and x 800 becomes 1 in
        // the shader.
        glUniform2f(pixelsToClip, 2.0f / data.DisplaySize.x, 2.0f / data.DisplaySize.y);
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        for (int n = 0; n < data.CmdListsCount; ++n) {
            const ImDrawList& list = *data.CmdLists[n];
            const auto vertices = static_cast<GLsizeiptr>(list.VtxBuffer.Size * sizeof(ImDrawVert));
            const auto indices = static_cast<GLsizeiptr>(list.IdxBuffer.Size * sizeof(ImDrawIdx));
            // Orphaned each time, so a frame never waits on the last one's buffer.
            vertexBytes = std::max(vertexBytes, vertices);
            indexBytes = std::max(indexBytes, indices);
            glBufferData(GL_ARRAY_BUFFER, vertexBytes, nullptr, GL_STREAM_DRAW);
            glBufferSubData(GL_ARRAY_BUFFER, 0, vertices, list.VtxBuffer.Data);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, indexBytes, nullptr, GL_STREAM_DRAW);
            glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, indices, list.IdxBuffer.Data);
            unsigned first = 0;
            // The list before may have left the attributes pointing at a later vertex, so every
            // list starts again from 0.
            pointAttributes(first);
            for (const ImDrawCmd& command : list.CmdBuffer) {
                const ImVec4& clip = command.ClipRect;
                // Commands that carry a callback are skipped, not run. An empty clip rectangle
                // shows nothing, and a negative width or height would make glScissor fail with an
                // error.
                if (command.UserCallback || clip.z <= clip.x || clip.w <= clip.y) {
                    continue;
                }
                // Indices count from the command's own first vertex, so the attributes have to
                // move before it is drawn. Commands that share an offset skip the calls.
                if (command.VtxOffset != first) {
                    first = command.VtxOffset;
                    pointAttributes(first);
                }
                // ImGui's clip runs from the top left, GL's scissor from the bottom left, so the
                // box starts at the height less the clip's lower edge: in a framebuffer 600 high,
                // a clip ending at y 200 starts at 400.
                glScissor(static_cast<int>(clip.x), static_cast<int>(static_cast<float>(height) - clip.w),
                          static_cast<int>(clip.z - clip.x), static_cast<int>(clip.w - clip.y));
                glBindTexture(GL_TEXTURE_2D,
                              static_cast<GLuint>(reinterpret_cast<std::intptr_t>(command.TextureId)));
                // ImDrawIdx can be configured as 16 or 32 bits, so the index type follows its
                // size. IdxOffset counts indices and GL wants bytes.
                glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.ElemCount),
                               sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                               reinterpret_cast<const void*>(command.IdxOffset * sizeof(ImDrawIdx)));
            }
        }
        // What the 3D view's passes take for granted at the start of a frame.
        glBindVertexArray(0);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindTexture(GL_TEXTURE_2D, 0);
        glUseProgram(0);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
    }
};

// Defined here rather than in the header because unique_ptr needs the complete Gpu type to destroy
// it, and the header only declares it.
WidgetPainter::WidgetPainter() = default;

// The GL context must still be current, so the window has to outlive the painter. The font belongs
// to the ImGui context's atlas and goes with it. After a failed initialise there is a context but
// no Gpu, hence the separate checks.
WidgetPainter::~WidgetPainter() {
    if (gpu_) {
        gpu_->destroy();
    }
    if (context_) {
        ImGui::SetCurrentContext(context_);
        ImGui::DestroyContext(context_);
    }
}

// Picks the first font file that exists and loads, then builds the GL side from the atlas. On
// failure `error` says why, and draw() goes on returning 0.
bool WidgetPainter::initialise(std::string& error) {
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    // Null names keep ImGui from writing its settings and log files to the working directory.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    for (const char* path : kFontFiles) {
        std::error_code ignored;
        // The overload with an error code reports a path it can't examine as no file instead of
        // throwing, so the loop goes on to the next one.
        if (std::filesystem::is_regular_file(path, ignored)) {
            font_ = io.Fonts->AddFontFromFileTTF(path, kAtlasPixels, nullptr, kGlyphs);
            if (font_) {
                fontPath_ = path;
                break;
            }
        }
    }
    // `fontPath_` stays empty here, which is how fontPath() tells the built-in font from a file.
    if (!font_) {
        ImFontConfig config;
        config.SizePixels = 26.0f;
        font_ = io.Fonts->AddFontDefault(&config);
    }
    // Held in a local until create() succeeds, so a set `gpu_` means ready to draw. On failure the
    // GL objects are released by hand before the local goes.
    auto gpu = std::make_unique<Gpu>();
    if (!gpu->create(*io.Fonts, error)) {
        gpu->destroy();
        return false;
    }
    gpu_ = std::move(gpu);
    // Tells ImGui that the renderer honours VtxOffset. With 16-bit indices it can then split a
    // list of more than 65,536 vertices into commands with their own first vertex, which Gpu::draw
    // handles.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    return true;
}

// The order of the calls is the order on screen: the underlay first, then the widgets by layer,
// then the corner text. The ImGui frame opened here is closed again before returning.
int WidgetPainter::draw(platform::Runtime& runtime, const ScreenArea& area, int framebufferWidth,
                        int framebufferHeight, const std::string& corner) {
    if (!gpu_) {
        return 0;
    }
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    // The display size is given in framebuffer pixels with a scale of 1, so every coordinate added
    // below is a framebuffer pixel and needs no further scaling in Gpu::draw.
    io.DisplaySize = ImVec2(static_cast<float>(framebufferWidth), static_cast<float>(framebufferHeight));
    io.DisplayFramebufferScale = ImVec2(1, 1);
    // NewFrame wants a positive time step. A fixed one will do, as nothing painted here depends on
    // ImGui's clock.
    io.DeltaTime = 1.0f / 60.0f;
    ImGui::NewFrame();
    ImDrawList& list = *ImGui::GetForegroundDrawList();
    // Keeps shapes that overhang the game's area, such as button shadows, out of the framebuffer
    // around it.
    list.PushClipRect(ImVec2(area.x, area.y), ImVec2(area.x + area.width, area.y + area.height));

    // A line needs two points. They are already in framebuffer pixels, so unlike the widgets they
    // don't go through toTarget.
    if (underlayPath.size() >= 2) {
        std::vector<ImVec2> points;
        for (const platform::Vec2& point : underlayPath) {
            points.emplace_back(point.x, point.y);
        }
        const float width = std::max(2.0f, 5.0f * area.scale);
        list.AddPolyline(points.data(), static_cast<int>(points.size()), toColour(underlayColour), 0, width);
        // The disc marks the path's last point. At scale 1 the line is 5 pixels wide and the
        // disc's radius 8; at scale 0.25 the width is held at 2.
        list.AddCircleFilled(points.back(), width * 1.6f, toColour(underlayColour), 16);
    }

    const platform::Input& input = runtime.input();
    // Looked up once per frame, and null while the pointer is up, so no button is then drawn as
    // pressed.
    const platform::Widget* under = input.pointerDown() ? runtime.widgetAt(input.pointerPosition()) : nullptr;
    int count = 0;
    // Creation order within a layer; higher layers (ads) over lower ones.
    std::vector<platform::Widget*> widgets;
    for (platform::GameObject* object : runtime.objects()) {
        if (object->activeInHierarchy()) {
            for (platform::Widget* widget : object->getComponents<platform::Widget>()) {
                widgets.push_back(widget);
            }
        }
    }
    // std::sort may reorder equal elements; the stable sort keeps widgets of one layer in the
    // order they were collected, so overlapping ones can't swap places.
    std::stable_sort(
        widgets.begin(), widgets.end(),
        [](const platform::Widget* a, const platform::Widget* b) { return a->layer < b->layer; });
    for (platform::Widget* widget : widgets) {
        const PixelBox box = toPixels(area, widget->screenRect());
        const float height = box.max.y - box.min.y;
        // The casts are tried in turn and the first that fits decides how the widget is drawn.
        if (auto* label = dynamic_cast<platform::Label*>(widget)) {
            // The label's alpha is passed a second time for the shadow, so that both fade
            // together.
            text(list, font_, label->fontSize * area.scale, box, label->text, label->align,
                 toColour(label->color), label->color.a);
        } else if (auto* image = dynamic_cast<platform::Image*>(widget)) {
            const float tint[4] = {image->tint.r, image->tint.g, image->tint.b, image->tint.a};
            drawPicture(list, font_, image->picture, box.min, box.max, tint);
        } else if (auto* button = dynamic_cast<platform::Button*>(widget)) {
            // Compares against the one widget found at the pointer, so a button covered there by
            // another widget is not shown pressed. A disabled button never is.
            const bool pressed = button->interactable && under == button;
            const float alpha = button->interactable ? 1.0f : 0.45f;
            // A quarter of the height, up to 18 units: at scale 1 a button 40 pixels high gets
            // corners of 10, and one 100 high gets 18.
            const float rounding = std::min(height * 0.25f, 18.0f * area.scale);
            if (button->picture.empty()) {
                // The shadow is the same box moved right and down. It is added before the button's
                // face, which then covers all but its edge.
                list.AddRectFilled(ImVec2(box.min.x + 3 * area.scale, box.min.y + 5 * area.scale),
                                   ImVec2(box.max.x + 3 * area.scale, box.max.y + 5 * area.scale),
                                   ImGui::ColorConvertFloat4ToU32(ImVec4(0, 0, 0, 0.3f * alpha)), rounding);
                list.AddRectFilled(box.min, box.max, toColour(button->color, alpha, pressed ? 0.18f : 0.0f),
                                   rounding);
                list.AddRect(box.min, box.max, ImGui::ColorConvertFloat4ToU32(ImVec4(1, 1, 1, 0.45f * alpha)),
                             rounding, 0, std::max(1.0f, 2.5f * area.scale));
            } else {
                const float lift = pressed ? 1.25f : 1.0f;
                const float tint[4] = {std::min(1.0f, lift), std::min(1.0f, lift), std::min(1.0f, lift),
                                       alpha};
                drawPicture(list, font_, button->picture, box.min, box.max, tint);
            }
            // Drawn last for both kinds of button, so the caption lies over the face or the
            // picture. An empty caption adds nothing.
            text(list, font_, button->fontSize * area.scale, box, button->text, platform::TextAlign::Center,
                 ImGui::ColorConvertFloat4ToU32(ImVec4(1, 1, 1, alpha)), alpha);
        } else if (auto* slider = dynamic_cast<platform::Slider*>(widget)) {
            const float alpha = slider->interactable ? 1.0f : 0.45f;
            // Drawn where the slider's own layout puts its parts (the fraction of
            // its range, not its raw value), so no range draws past its rectangle.
            const platform::SliderLayout layout = slider->layout();
            const auto at = [&](float x, float y) {
                const platform::Vec2 point = area.toTarget(platform::Vec2(x, y));
                return ImVec2(point.x, point.y);
            };
            // Points go through toTarget, but lengths only need the scale. The track's value is
            // half its thickness: 4 units at scale 2 is 8 pixels on each side of the middle.
            const float track = layout.trackHalfThickness * area.scale;
            const float knob = layout.knobRadius * area.scale;
            const ImVec2 left = at(layout.trackLeft, layout.middle);
            const ImVec2 right = at(layout.trackRight, layout.middle);
            const ImVec2 knobCentre = at(layout.knobX, layout.middle);
            list.AddRectFilled(ImVec2(left.x, left.y - track), ImVec2(right.x, right.y + track),
                               ImGui::ColorConvertFloat4ToU32(ImVec4(0.05f, 0.08f, 0.12f, 0.7f * alpha)),
                               track);
            // Covers the track from its left end to the knob's centre. The knob is added
            // afterwards and hides where the fill stops.
            list.AddRectFilled(ImVec2(left.x, left.y - track), ImVec2(knobCentre.x, left.y + track),
                               ImGui::ColorConvertFloat4ToU32(ImVec4(1.0f, 0.78f, 0.15f, 0.95f * alpha)),
                               track);
            list.AddCircleFilled(knobCentre, knob, ImGui::ColorConvertFloat4ToU32(ImVec4(1, 1, 1, alpha)),
                                 32);
            list.AddCircle(knobCentre, knob, ImGui::ColorConvertFloat4ToU32(ImVec4(0.1f, 0.2f, 0.35f, alpha)),
                           32, std::max(1.5f, knob * 0.12f));
        } else if (auto* sketch = dynamic_cast<platform::Sketch*>(widget)) {
            drawSketch(list, font_, *sketch, box);
        } else {
            // Drag surfaces are invisible: the picture under them is what the player drags over.
            continue;
        }
        // Counts the widgets that reached a drawing branch, even a label whose text is empty; the
        // `continue` above leaves out the rest.
        ++count;
    }
    // Added after the widgets, so no layer can cover it.
    if (!corner.empty() && font_) {
        // Small and at the very edge, above the HUD's own corner texts.
        const float size = 14.0f * area.scale;
        const ImVec2 at(area.x + 6.0f * area.scale, area.y + 3.0f * area.scale);
        const ImVec2 extent = font_->CalcTextSizeA(size, 1e9f, 0.0f, corner.c_str());
        const float pad = 2.0f * area.scale;
        // The backing is sized from the measured text plus the padding, and goes in first so that
        // the text stays on top.
        list.AddRectFilled(ImVec2(at.x - pad, at.y - pad),
                           ImVec2(at.x + extent.x + pad, at.y + extent.y + pad),
                           ImGui::ColorConvertFloat4ToU32(ImVec4(0, 0, 0, 0.6f)), pad);
        list.AddText(font_, size, at, ImGui::ColorConvertFloat4ToU32(ImVec4(0.7f, 1.0f, 0.6f, 1)),
                     corner.c_str());
    }
    // Matches the PushClipRect above; ImGui expects the clip stack to be balanced when the frame
    // ends.
    list.PopClipRect();
    // Render closes the frame and prepares the draw data, which stays valid only until the next
    // NewFrame, so it is drawn at once.
    ImGui::Render();
    gpu_->draw(*ImGui::GetDrawData(), framebufferWidth, framebufferHeight);
    return count;
}

}  // namespace render
