/*
 * Lists an obstacle with the navigation system on construction; destruction unlists it and queues
 * its cuts for removal.
 */
#include "engine/NavMeshObstacle.h"

#include "NavMeshSystem.h"

namespace engine {

NavMeshObstacle::NavMeshObstacle() {
    detail::NavMeshSystem::Instance().AddObstacle(this);
}

NavMeshObstacle::~NavMeshObstacle() {
    detail::NavMeshSystem::Instance().RemoveObstacle(this);
}

}  // namespace engine
