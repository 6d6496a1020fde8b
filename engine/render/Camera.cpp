/*
 * Keeps a list of the existing cameras and converts points between world, viewport and screen
 * space. A world point is moved into camera space by undoing the transform's position and
 * rotation, projected to a viewport running from 0 to 1, then scaled to pixels by the Screen size;
 * ScreenToWorldPoint goes the other way. In these points z is the distance along the camera's
 * local z axis, not a depth-buffer value. The matrices and the point conversions limit field of
 * view and orthographic size alike, so both describe the same picture.
 */
#include "engine/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "detail/EngineState.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"

namespace engine {
namespace {

std::vector<Camera*>& Registry() {
    return detail::StateOf<std::vector<Camera*>>(detail::Module::Cameras);
}

// Keeps a point on the camera plane from dividing by zero.
float SafeDepth(float z) {
    constexpr float smallest = 1e-6f;
    if (std::abs(z) >= smallest) return z;
    // Keeps the sign, so a point just behind the camera plane stays behind it; exactly zero counts
    // as in front.
    return z < 0 ? -smallest : smallest;
}

}  // namespace

Camera::Camera() {
    Registry().push_back(this);
}

Camera::~Camera() {
    std::erase(Registry(), this);
}

const std::vector<Camera*>& Camera::All() {
    return Registry();
}

Camera* Camera::Main() {
    Camera* fallback = nullptr;
    for (Camera* camera : Registry()) {
        if (!camera->IsActiveAndEnabled() || camera->Owner().IsDestroyed()) continue;
        // The tag wins wherever the camera stands in the list; without it, the first usable camera
        // in order of creation is taken.
        if (camera->Owner().tag == "MainCamera") return camera;
        if (!fallback) fallback = camera;
    }
    return fallback;
}

int Camera::PixelWidth() const {
    return Screen::Width();
}
int Camera::PixelHeight() const {
    return Screen::Height();
}
float Camera::Aspect() const {
    // Screen keeps both sides at one pixel or more, so this cannot divide by zero.
    return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight());
}

glm::mat4 Camera::WorldToCameraMatrix() const {
    const Transform& transform = GetTransform();
    // Scale is left out, so a scaled transform does not stretch the view, and the result matches
    // WorldToViewportPoint.
    glm::mat4 cameraToWorld =
        glm::translate(glm::mat4(1.0f), transform.Position()) * glm::mat4_cast(transform.Rotation());
    return glm::inverse(cameraToWorld);
}

glm::mat4 Camera::ProjectionMatrix() const {
    float nearPlane = std::max(1e-4f, nearClipPlane);
    // Equal planes would make the projection divide by zero. Near 0.3 with far 0.1 gives a far
    // plane of 0.301.
    float farPlane = std::max(nearPlane + 1e-3f, farClipPlane);
    if (orthographic) {
        // orthographicSize is half the view's height: 5 on a 1280 by 720 screen shows 10 units up
        // and about 17.8 across.
        float half = std::max(1e-4f, orthographicSize);
        return glm::orthoLH_NO(-half * Aspect(), half * Aspect(), -half, half, nearPlane, farPlane);
    }
    float fov = glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f));
    return glm::perspectiveLH_NO(fov, Aspect(), nearPlane, farPlane);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const Transform& transform = GetTransform();
    glm::vec3 local = glm::inverse(transform.Rotation()) * (world - transform.Position());
    glm::vec2 ndc;
    if (orthographic) {
        float half = std::max(1e-4f, orthographicSize);
        ndc = {local.x / (half * Aspect()), local.y / half};
    } else {
        // Half the view's height at distance 1. At 90 degrees it is 1, so a point at local (0, 2,
        // 4) gets ndc.y 0.5 and viewport y 0.75.
        float tanHalf = std::tan(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)) * 0.5f);
        float z = SafeDepth(local.z);
        ndc = {local.x / (z * tanHalf * Aspect()), local.y / (z * tanHalf)};
    }
    // Returns the true local.z rather than SafeDepth's, so a negative z still tells that the point
    // is behind the camera.
    return {(ndc.x + 1.0f) * 0.5f, (ndc.y + 1.0f) * 0.5f, local.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
    return {screen.x / static_cast<float>(PixelWidth()), screen.y / static_cast<float>(PixelHeight()),
            screen.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
    return {viewport.x * static_cast<float>(PixelWidth()), viewport.y * static_cast<float>(PixelHeight()),
            viewport.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    glm::vec3 viewport = ScreenToViewportPoint(screen);
    glm::vec2 ndc{viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f};
    float z = screen.z;
    glm::vec3 local;
    if (orthographic) {
        float half = std::max(1e-4f, orthographicSize);
        local = {ndc.x * half * Aspect(), ndc.y * half, z};
    } else {
        float tanHalf = std::tan(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)) * 0.5f);
        // The offset grows with z, so at z = 0 every pixel gives the camera's own position.
        local = {ndc.x * z * tanHalf * Aspect(), ndc.y * z * tanHalf, z};
    }
    const Transform& transform = GetTransform();
    return transform.Position() + transform.Rotation() * local;
}

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const {
    float nearPlane = std::max(1e-4f, nearClipPlane);
    Ray ray;
    ray.origin = ScreenToWorldPoint({screen.x, screen.y, nearPlane});
    // Orthographic rays all run parallel; perspective rays fan out from the camera's position, so
    // any point in front on the same pixel, here at distance 1, gives the direction.
    if (orthographic)
        ray.direction = GetTransform().Forward();
    else
        ray.direction =
            glm::normalize(ScreenToWorldPoint({screen.x, screen.y, 1.0f}) - GetTransform().Position());
    return ray;
}

}  // namespace engine
