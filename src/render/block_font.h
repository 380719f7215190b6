#pragma once
// Letters built from little quads, five by seven to a letter, for words painted in
// the world (the advertising boards, the scoreboard in the stands): geometry, so
// they need no texture and draw with the rest of their board.
#include <string_view>

#include "render/meshes.h"

namespace render {

// Adds `text` (capitals, digits and a little punctuation; other letters are
// drawn as capitals, anything else as a space) to `builder`, its baseline from
// `origin` along `right` (as the reader sees it), its letters `height` tall along
// `up`, facing the reader.
void addText(MeshBuilder& builder, std::string_view text, Vec3 origin, Vec3 right, Vec3 up, float height,
             Vec3 color = Vec3(1.0f));
// How long `text` is at that height.
float textLength(std::string_view text, float height);

}  // namespace render
