#include "render/ui.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <algorithm>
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

ImU32 toColour(const platform::Color& c, float alphaScale = 1.0f, float lighten = 0.0f) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(std::min(1.0f, c.r + lighten), std::min(1.0f, c.g + lighten),
                                                 std::min(1.0f, c.b + lighten), c.a * alphaScale));
}

struct PixelBox {
    ImVec2 min, max;
};

PixelBox toPixels(const ScreenArea& area, const platform::Rect& rect) {
    const platform::Vec2 topLeft = area.toTarget(platform::Vec2(rect.x, rect.y + rect.height));
    const platform::Vec2 bottomRight = area.toTarget(platform::Vec2(rect.x + rect.width, rect.y));
    return {ImVec2(topLeft.x, topLeft.y), ImVec2(bottomRight.x, bottomRight.y)};
}

void text(ImDrawList& list, ImFont* font, float size, const PixelBox& box, const std::string& value,
          platform::TextAlign align, ImU32 colour, float alpha) {
    if (value.empty() || !font) {
        return;
    }
    const float width = box.max.x - box.min.x;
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
    list.AddText(font, size, ImVec2(x + offset, y + offset),
                 ImGui::ColorConvertFloat4ToU32(ImVec4(0, 0, 0, 0.55f * alpha)), value.c_str(), nullptr,
                 wrap);
    list.AddText(font, size, ImVec2(x, y), colour, value.c_str(), nullptr, wrap);
}

// A sketch's items, from its own units into the pixels of `box`.
void drawSketch(ImDrawList& list, ImFont* font, const platform::Sketch& sketch, const PixelBox& box) {
    const float width = std::max(1.0f, sketch.rect.width);
    const float height = std::max(1.0f, sketch.rect.height);
    const float across = (box.max.x - box.min.x) / width;
    const float up = (box.max.y - box.min.y) / height;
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

}  // namespace

WidgetPainter::~WidgetPainter() {
    if (context_) {
        ImGui::SetCurrentContext(context_);
        if (backendReady_) {
            ImGui_ImplOpenGL3_Shutdown();
        }
        ImGui::DestroyContext(context_);
    }
}

bool WidgetPainter::initialise(std::string& error) {
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    for (const char* path : kFontFiles) {
        std::error_code ignored;
        if (std::filesystem::is_regular_file(path, ignored)) {
            font_ = io.Fonts->AddFontFromFileTTF(path, kAtlasPixels, nullptr, kGlyphs);
            if (font_) {
                fontPath_ = path;
                break;
            }
        }
    }
    if (!font_) {
        ImFontConfig config;
        config.SizePixels = 26.0f;
        font_ = io.Fonts->AddFontDefault(&config);
    }
    if (!ImGui_ImplOpenGL3_Init(gl::kShaderVersionLine)) {
        error = "ImGui's OpenGL backend did not start";
        return false;
    }
    backendReady_ = true;
    return true;
}

int WidgetPainter::draw(platform::Runtime& runtime, const ScreenArea& area, int framebufferWidth,
                        int framebufferHeight, const std::string& corner) {
    if (!backendReady_) {
        return 0;
    }
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(framebufferWidth), static_cast<float>(framebufferHeight));
    io.DisplayFramebufferScale = ImVec2(1, 1);
    io.DeltaTime = 1.0f / 60.0f;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    ImDrawList& list = *ImGui::GetForegroundDrawList();
    list.PushClipRect(ImVec2(area.x, area.y), ImVec2(area.x + area.width, area.y + area.height));

    if (underlayPath.size() >= 2) {
        std::vector<ImVec2> points;
        for (const platform::Vec2& point : underlayPath) {
            points.emplace_back(point.x, point.y);
        }
        const float width = std::max(2.0f, 5.0f * area.scale);
        list.AddPolyline(points.data(), static_cast<int>(points.size()), toColour(underlayColour), 0, width);
        list.AddCircleFilled(points.back(), width * 1.6f, toColour(underlayColour), 16);
    }

    const platform::Input& input = runtime.input();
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
    std::stable_sort(
        widgets.begin(), widgets.end(),
        [](const platform::Widget* a, const platform::Widget* b) { return a->layer < b->layer; });
    for (platform::Widget* widget : widgets) {
        const PixelBox box = toPixels(area, widget->screenRect());
        const float height = box.max.y - box.min.y;
        if (auto* label = dynamic_cast<platform::Label*>(widget)) {
            text(list, font_, label->fontSize * area.scale, box, label->text, label->align,
                 toColour(label->color), label->color.a);
        } else if (auto* image = dynamic_cast<platform::Image*>(widget)) {
            const float tint[4] = {image->tint.r, image->tint.g, image->tint.b, image->tint.a};
            drawPicture(list, font_, image->picture, box.min, box.max, tint);
        } else if (auto* button = dynamic_cast<platform::Button*>(widget)) {
            const bool pressed = button->interactable && under == button;
            const float alpha = button->interactable ? 1.0f : 0.45f;
            const float rounding = std::min(height * 0.25f, 18.0f * area.scale);
            if (button->picture.empty()) {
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
            const float track = layout.trackHalfThickness * area.scale;
            const float knob = layout.knobRadius * area.scale;
            const ImVec2 left = at(layout.trackLeft, layout.middle);
            const ImVec2 right = at(layout.trackRight, layout.middle);
            const ImVec2 knobCentre = at(layout.knobX, layout.middle);
            list.AddRectFilled(ImVec2(left.x, left.y - track), ImVec2(right.x, right.y + track),
                               ImGui::ColorConvertFloat4ToU32(ImVec4(0.05f, 0.08f, 0.12f, 0.7f * alpha)),
                               track);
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
        ++count;
    }
    if (!corner.empty() && font_) {
        // Small and at the very edge, above the HUD's own corner texts.
        const float size = 14.0f * area.scale;
        const ImVec2 at(area.x + 6.0f * area.scale, area.y + 3.0f * area.scale);
        const ImVec2 extent = font_->CalcTextSizeA(size, 1e9f, 0.0f, corner.c_str());
        const float pad = 2.0f * area.scale;
        list.AddRectFilled(ImVec2(at.x - pad, at.y - pad),
                           ImVec2(at.x + extent.x + pad, at.y + extent.y + pad),
                           ImGui::ColorConvertFloat4ToU32(ImVec4(0, 0, 0, 0.6f)), pad);
        list.AddText(font_, size, at, ImGui::ColorConvertFloat4ToU32(ImVec4(0.7f, 1.0f, 0.6f, 1)),
                     corner.c_str());
    }
    list.PopClipRect();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    return count;
}

}  // namespace render
