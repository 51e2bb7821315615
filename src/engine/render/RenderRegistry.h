#pragma once
// The cameras, renderers and lights that are enabled and active now, in the order they were
// enabled. Components add and remove themselves; the renderer and the camera queries read it.
#include <vector>

namespace qf {

class Camera;
class Light;
class RendererComponent;

class RenderRegistry {
public:
    static void Add(Camera* c);
    static void Remove(Camera* c);
    static void Add(Light* l);
    static void Remove(Light* l);
    static void Add(RendererComponent* r);
    static void Remove(RendererComponent* r);

    static const std::vector<Camera*>& cameras();
    static const std::vector<Light*>& lights();
    static const std::vector<RendererComponent*>& renderers();
};

}  // namespace qf
