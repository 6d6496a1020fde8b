#pragma once

namespace Varnholt {

// Physics layers of the battle scene. Index 2 is the engine's ignore-casts layer.
namespace BattleLayers {
inline constexpr int Ground = 8;
inline constexpr int Obstacle = 9;
inline constexpr int PlayerFighter = 10;
inline constexpr int EnemyFighter = 11;
inline constexpr int Projectile = 12;
inline constexpr int Effect = 13;

inline constexpr unsigned Mask(int layer) {
    return 1u << layer;
}
inline constexpr unsigned GroundMask = Mask(Ground);
inline constexpr unsigned ObstacleMask = Mask(Obstacle);
inline constexpr unsigned PlayerFighterMask = Mask(PlayerFighter);
inline constexpr unsigned EnemyFighterMask = Mask(EnemyFighter);
inline constexpr unsigned FighterMask = PlayerFighterMask | EnemyFighterMask;
}  // namespace BattleLayers

}  // namespace Varnholt
