#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Material.h"

namespace engine {

// The built-in meshes, at the usual unit sizes: a 1-unit cube; a sphere 1 across; a cylinder and
// a capsule 1 across and 2 high; a 10 x 10 plane in XZ facing up; a 1 x 1 quad and a disc 1 across
// in XY facing -Z (towards a camera that looks along +Z at them).
enum class PrimitiveType { Cube, Sphere, Cylinder, Capsule, Plane, Quad, Disc };

// Draws a built-in mesh at its object's Transform. Renderers of the same mesh and material kind
// are drawn together in one instanced draw each frame.
class MeshRenderer : public Behaviour {
public:
    explicit MeshRenderer(PrimitiveType mesh = PrimitiveType::Cube, Material material = {})
        : mesh(mesh), material(material) {
        Registry().push_back(this);
    }
    ~MeshRenderer() override;

    PrimitiveType mesh;
    Material material;

    static const std::vector<MeshRenderer*>& All() { return Registry(); }

private:
    static std::vector<MeshRenderer*>& Registry();
};

}  // namespace engine
