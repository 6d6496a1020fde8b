#pragma once

// The statistics of one fighter's life, made from its configuration asset: a player fighter's for its
// level, an enemy's drawn from its asset's ranges. A new record holds zeros; the fighters only read it.
namespace Varnholt {

// Every kind has health, damage and range.
class FighterParams {
public:
    float HealthAmount() const { return healthAmount; }
    void SetHealthAmount(float value) { healthAmount = value; }
    float DamageAmount() const { return damageAmount; }
    void SetDamageAmount(float value) { damageAmount = value; }
    float RangeAmount() const { return rangeAmount; }
    void SetRangeAmount(float value) { rangeAmount = value; }

private:
    float healthAmount = 0;
    float damageAmount = 0;
    float rangeAmount = 0;  // metres
};

// Fighters that shoot bullets.
class BulletFighterParams : public FighterParams {
public:
    // Float in every record, also where the asset holds an int.
    float AccuracyAmount() const { return accuracyAmount; }
    void SetAccuracyAmount(float value) { accuracyAmount = value; }
    int BulletPerMinute() const { return bulletPerMinute; }
    void SetBulletPerMinute(int value) { bulletPerMinute = value; }

private:
    float accuracyAmount = 0;
    int bulletPerMinute = 0;
};

// Fighters that launch rockets.
class LauncherFighterParams : public FighterParams {
public:
    float DamageRadius() const { return damageRadius; }
    void SetDamageRadius(float value) { damageRadius = value; }
    int RocketPerMinute() const { return rocketPerMinute; }
    void SetRocketPerMinute(int value) { rocketPerMinute = value; }

private:
    float damageRadius = 0;  // metres
    int rocketPerMinute = 0;
};

class HandgunSoldierParams : public BulletFighterParams {};
class RifleSoldierParams : public BulletFighterParams {};
class MachinegunSoldierParams : public BulletFighterParams {};
class ShotgunSoldierParams : public BulletFighterParams {};
class GatlinggunSoldierParams : public BulletFighterParams {};
class TankVehicleParams : public BulletFighterParams {};
class DroneVehicleParams : public BulletFighterParams {};

class RocketSoldierParams : public LauncherFighterParams {};
class RocketVehicleParams : public LauncherFighterParams {};
class NuclearVehicleParams : public LauncherFighterParams {};

class FlamethrowerSoldierParams : public FighterParams {
public:
    float FuelAmount() const { return fuelAmount; }
    void SetFuelAmount(float value) { fuelAmount = value; }
    float FuelRecover() const { return fuelRecover; }
    void SetFuelRecover(float value) { fuelRecover = value; }

private:
    float fuelAmount = 0;   // seconds of flame
    float fuelRecover = 0;  // fuel seconds per second
};

class MeleeAttackSoldierParams : public FighterParams {
public:
    float AttackSpeed() const { return attackSpeed; }
    void SetAttackSpeed(float value) { attackSpeed = value; }
    // Stays 0 for an enemy: melee enemies have no accuracy.
    float AccuracyAmount() const { return accuracyAmount; }
    void SetAccuracyAmount(float value) { accuracyAmount = value; }

private:
    float attackSpeed = 0;
    float accuracyAmount = 0;
};

}  // namespace Varnholt
