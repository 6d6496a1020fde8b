#pragma once

// What a soldier hands its gun for one life: filled by the soldier's OnInit from its own stat record
// and copied by the gun. Plain records with public read-write values; the gun checks the kind.
namespace Varnholt {

class GunParams {
public:
    virtual ~GunParams() = default;

    float DamageAmount = 0;  // health taken by one hit or one flame tick [Limit: >= 0]
};

// Guns that shoot bullets with a random spread.
class BulletGunParams : public GunParams {
public:
    float AccuracyAmount = 0;  // 100 or more: no spread at all
    int BulletPerMinute = 0;   // shots (shotgun: volleys) per minute; 0 never fires
};

class HandgunParams : public BulletGunParams {};
class RifleParams : public BulletGunParams {};
class MachinegunParams : public BulletGunParams {};
class ShotgunParams : public BulletGunParams {};
class GatlingGunParams : public BulletGunParams {};

class RocketGunParams : public GunParams {
public:
    float DamageRadius = 0;  // metres, radius of the rocket's blast
    int RocketPerMinute = 0;
};

class FlamethrowerParams : public GunParams {
public:
    float RangeAmount = 0;  // metres, reach of the flame
    float FuelAmount = 0;   // seconds of continuous flame
    float FuelRecover = 0;  // fuel seconds regained per second of refilling
};

}  // namespace Varnholt
