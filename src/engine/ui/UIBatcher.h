#pragma once
// Builds the frame's UI draw list: every visible graphic in draw order, moved to screen pixels,
// coloured by its tint and canvas-group alpha, consecutive pieces with the same texture and clip
// merged into one command. Installed as the renderer's g_uiDrawListBuilder.
namespace qf {

class Scene;
struct UIDrawList;

class UIBatcher {
public:
    static void Build(Scene& scene, UIDrawList& out);
};

}  // namespace qf
