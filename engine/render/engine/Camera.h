#pragma once

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/Behaviour.h"
#include "engine/Ray.h"

namespace engine {

// A view into the world, looking along its object's forward axis (+Z) with +Y up and +X to the
// right. Screen points are pixels with the origin at the bottom-left corner of the screen, and z
// is the distance in front of the camera along its forward axis. All conversions are plain
// arithmetic on the camera's Transform and the screen size, so they work with no renderer.
class Camera : public Behaviour {
public:
    enum class ClearFlags { SolidColor, Depth };

    float fieldOfView = 60.0f;     // vertical, degrees [Limit: 1..179]
    float nearClipPlane = 0.3f;    // world units [Limit: > 0]
    float farClipPlane = 1000.0f;  // world units [Limit: > nearClipPlane]
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view's height, world units [Limit: > 0]
    ClearFlags clearFlags = ClearFlags::SolidColor;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    float depth = 0.0f;  // cameras draw in increasing depth

    Camera();
    ~Camera() override;

    // The enabled camera tagged "MainCamera", else the first enabled camera; nullptr if none.
    static Camera* Main();
    static const std::vector<Camera*>& All();

    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    // World to the camera's own frame (x right, y up, z forward).
    glm::mat4 WorldToCameraMatrix() const;
    // Camera frame to clip space, depth -1 at the near plane and +1 at the far plane.
    glm::mat4 ProjectionMatrix() const;

    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    // Screen pixels to fractions of the screen; z is kept.
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
    // From the near plane through the screen point (z is ignored); direction has unit length.
    Ray ScreenPointToRay(const glm::vec3& screen) const;
    Ray ScreenPointToRay(const glm::vec2& screen) const { return ScreenPointToRay(glm::vec3(screen, 0.0f)); }
};

}  // namespace engine
