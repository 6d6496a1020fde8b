#include "battle/world/CameraParentController.h"

namespace Varnholt {

void CameraParentController::MoveToPos(glm::vec3) {}
void CameraParentController::Update() {}
void CameraRotator::Update() {}

}  // namespace Varnholt
