#include "battle/world/CameraParentController.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "foundation/Utilities.h"

namespace Varnholt {

void CameraParentController::MoveToPos(glm::vec3 pos) {
    // One glide at a time: a new target replaces the old one.
    StopRoutine(glide);
    IsMoving = true;
    // A drag under way ends here: its bounds belong to where the rig was, and carrying it on after
    // the glide would pull the rig back towards them.
    dragOrigin = glm::vec3(0.0f);
    glide = StartRoutine(CRMoveToTargetPos(pos));
}

engine::Routine CameraParentController::CRMoveToTargetPos(glm::vec3 targetPos) {
    const glm::vec3 start = GetTransform().Position();
    float t = 0;
    while (true) {
        if (t >= GlideSeconds) {
            IsMoving = false;
            co_return;
        }
        t += engine::Time::DeltaTime();
        GetTransform().SetPosition(start + (targetPos - start) * std::min(t / GlideSeconds, 1.0f));
        co_await engine::NextFrame();
    }
}

void CameraParentController::Update() {
    if (IsMoving) return;
    const glm::vec3 pointer = engine::Input::MousePosition();
    if (engine::Input::GetMouseButtonDown(0) && !Utilities::IsPointerOverUIObject()) {
        dragOrigin = pointer;
        minXPos = -Infinity;
        maxXPos = Infinity;
        minZPos = -Infinity;
        maxZPos = Infinity;
    } else if (engine::Input::GetMouseButton(0) && dragOrigin != glm::vec3(0.0f)) {
        if (engine::Camera* camera = engine::Camera::Main()) {
            const glm::vec3 d = camera->ScreenToViewportPoint(pointer - dragOrigin);
            const glm::vec3 p = GetTransform().Position();
            dragOrigin = pointer;
            // A side with no ground near enough stops the drag that way until the next press.
            if (!engine::Physics::CheckSphere(p + glm::vec3(-ProbeLeft, 0, 0), ProbeRadius, groundLayer))
                minXPos = p.x;
            if (!engine::Physics::CheckSphere(p + glm::vec3(ProbeRight, 0, 0), ProbeRadius, groundLayer))
                maxXPos = p.x;
            if (!engine::Physics::CheckSphere(p + glm::vec3(0, 0, -ProbeBack), ProbeRadius, groundLayer))
                minZPos = p.z;
            if (!engine::Physics::CheckSphere(p + glm::vec3(0, 0, ProbeFront), ProbeRadius, groundLayer))
                maxZPos = p.z;
            const float x = std::max(minXPos, std::min(p.x - d.x * dragSpeed, maxXPos));
            const float z = std::max(minZPos, std::min(p.z - d.y * dragSpeed, maxZPos));
            GetTransform().SetPosition(glm::vec3(x, p.y, z));
        }
    }
    if (engine::Input::GetMouseButtonUp(0)) dragOrigin = glm::vec3(0.0f);
}

void CameraRotator::Update() {
    glm::vec3 angles = GetTransform().EulerAngles();
    angles.y += DegreesPerSecond * engine::Time::DeltaTime();
    GetTransform().SetEulerAngles(angles);
}

}  // namespace Varnholt
