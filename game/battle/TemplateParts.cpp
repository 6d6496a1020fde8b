/*
 * Builds the parts that fighter templates share and hangs them under a root object the caller
 * supplies. The helpers stack: meshes and the health bar start from a plain child object, while
 * the walker body and the particle effect are components added to an object that already exists.
 * Each builder returns or writes back the component that other code later drives, such as the
 * bar's fill. The last function builds nothing: it lists the fighters that have configuration
 * assets, side by side with the side they fight for.
 */
#include "battle/TemplateParts.h"

#include <algorithm>

#include "engine/Canvas.h"
#include "engine/CharacterController.h"
#include "engine/Image.h"
#include "engine/NavMeshObstacle.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "foundation/configs/FighterConfigs.h"

namespace Varnholt {
namespace {

// Anchors on the parent's opposite corners with no extra size make the rectangle exactly cover its
// parent, so both bar images follow the bar's width and thickness.
void Stretch(engine::RectTransform& rect) {
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.sizeDelta = {0.0f, 0.0f};
}

}  // namespace

engine::GameObject* AddChild(const char* name, engine::GameObject& parent, glm::vec3 localPosition) {
    engine::GameObject* child = engine::GameObject::Create(name, &parent);
    child->GetTransform().localPosition = localPosition;
    return child;
}

engine::MeshRenderer* AddMesh(engine::GameObject& parent, const char* name, engine::PrimitiveType mesh,
                              glm::vec3 localPosition, glm::vec3 localScale, engine::Material material) {
    engine::GameObject* object = AddChild(name, parent, localPosition);
    object->GetTransform().localScale = localScale;
    return object->AddComponent<engine::MeshRenderer>(mesh, material);
}

engine::Image* AddHealthBar(engine::GameObject& root, const HealthBarLook& look, FighterType fighterType) {
    engine::GameObject* bar = AddChild("HealthBar", root, {0.0f, look.height, 0.0f});
    auto* canvas = bar->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::Canvas::RenderMode::WorldSpace;
    canvas->faceCamera = true;
    auto* barRect = bar->AddComponent<engine::RectTransform>();
    barRect->sizeDelta = {look.width, look.thickness};

    auto* back = engine::GameObject::Create("Back", bar)->AddComponent<engine::Image>();
    back->color = look.backColor;
    back->raycastTarget = false;
    Stretch(back->GetRectTransform());

    auto* fill = engine::GameObject::Create("Fill", bar)->AddComponent<engine::Image>();
    // A filled image is cut by its fillAmount, the one value the soldier changes when its health
    // does: 45 of 60 health shows 0.75 of the bar.
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->fillOrigin = 0;  // empties towards the left
    fill->raycastTarget = false;
    fill->color = fighterType == FighterType::Player_Fighter ? look.playerColor : look.enemyColor;
    Stretch(fill->GetRectTransform());
    return fill;
}

void AddWalkerBody(engine::GameObject& root, const WalkerBody& body, engine::CharacterController*& mover,
                   engine::NavMeshObstacle*& obstacle) {
    engine::CharacterControllerDesc desc;
    // The centre sits half the height above the pivot, which puts the capsule's foot on it: a
    // height of 1.8 gives a centre at 0.9 and a foot at 0.
    desc.center = {0.0f, body.height * 0.5f, 0.0f};
    desc.radius = body.radius;
    desc.height = body.height;
    desc.skinWidth = body.skinWidth;
    mover = root.AddComponent<engine::CharacterController>(desc);

    obstacle = root.AddComponent<engine::NavMeshObstacle>();
    obstacle->shape = engine::NavMeshObstacleShape::Capsule;
    obstacle->center = {0.0f, body.height * 0.5f, 0.0f};
    obstacle->radius = body.obstacleRadius;
    obstacle->height = body.height;
    obstacle->SetEnabled(false);
}

engine::ParticleSystem* AddEffect(engine::GameObject& object, const EffectLook& look) {
    auto* effect = object.AddComponent<engine::ParticleSystem>();
    // A duration of zero or less becomes 0.05 seconds.
    effect->main.duration = std::max(0.05f, look.duration);
    effect->main.looping = look.looping;
    effect->main.playOnAwake = false;
    effect->main.startLifetime = look.lifetime;
    effect->main.startSpeed = look.speed;
    effect->main.startSize = look.size;
    effect->main.startColor = look.color;
    // Particles already emitted stay where they are in the world when the object moves on.
    effect->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    effect->main.maxParticles = look.maxParticles;
    effect->emission.rateOverTime = look.rate;
    // The burst goes off at time 0 of the effect; a count of zero or less adds none.
    if (look.burst > 0) effect->emission.SetBursts({{0.0f, look.burst}});
    effect->shape.shapeType = look.shape;
    effect->shape.radius = look.radius;
    effect->shape.angle = look.angle;
    effect->look = look.life;
    return effect;
}

void ForEachFighterAsset(FighterID kind,
                         const std::function<void(const std::string& fighterName, FighterType side)>& add) {
    const std::string folder(FighterConfigs::Folder(kind));
    for (FighterType side : {FighterType::Player_Fighter, FighterType::Enemy_Fighter}) {
        std::string_view className = side == FighterType::Player_Fighter
                                         ? FighterConfigs::PlayerClassName(kind)
                                         : FighterConfigs::EnemyClassName(kind);
        // Only the part after the last slash is the fighter name. Without a slash, find_last_of
        // gives npos, which plus 1 wraps to 0, so the whole name is kept.
        for (const std::string& assetName : engine::Resources::NamesUnder(folder, className))
            add(assetName.substr(assetName.find_last_of('/') + 1), side);
    }
}

}  // namespace Varnholt
