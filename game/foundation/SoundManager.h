#pragma once

#include <memory>

#include "engine/AudioClip.h"
#include "engine/Behaviour.h"
#include "engine/Routine.h"

namespace engine {
class AudioSource;
}

namespace Varnholt {

// The effect clips that the other parts play by name, as the scene sets them.
struct SoundClips {
    using Clip = std::shared_ptr<const engine::AudioClip>;

    Clip button;
    Clip warning;
    Clip fighterInit;
    Clip fighterTakeDamage;
    Clip fighterExploded;
    Clip hangunAttack;
    Clip rifleAttack;
    Clip shotgunAttack;
    Clip machinegunAttack;
    Clip rocketAttack;
    Clip gatlinggunAttack;
    Clip flamethrowerAttack;
    Clip tankVehicleAttack;
    Clip droneVehicleAttack;
    Clip rocketVehicleAttack;
    Clip nuclearVehicleAttack;
    Clip rocketBulletExplode;  // in the roster, though nothing plays it
    Clip healingSkill;
    Clip slammingStrike;
    Clip lightningStrike;
    Clip collectCash;
    Clip levelCompleted;
    Clip levelFailed;
    Clip rewarded;
    Clip tick;
    Clip unlock;

    // Every clip from "Sounds/<field name>"; a missing or damaged file is reported by the loader
    // and leaves its field empty, which plays as silence.
    static SoundClips LoadFromResources();
};

// Plays every sound effect (one-shots on the effects source) and the level music (looped on the
// music source), honouring the saved sound and music settings.
//
// The music has one fade at a time: a new fade replaces the running one and starts from the
// volume the music has now, so a pause that is still fading out can never pause the music again
// after a resume. A fade of 0 seconds (or less) lands on its end volume at once.
class SoundManager : public engine::Behaviour {
public:
    using Clip = SoundClips::Clip;

    static constexpr float MusicVolume = 0.5f;  // the music's full volume [0..1]

    // The sources must outlive the service: put them on its object or below it.
    void Configure(engine::AudioSource* soundSource, engine::AudioSource* musicSource, SoundClips clips);

    // Once, over whatever else plays; heard unless the effects source is muted. No clip, no sound.
    void PlaySound(const Clip& audioClip);
    // With the music setting off: nothing at all. Otherwise the track starts over, looped, and
    // rises from silence to MusicVolume.
    void PlayMusic(const Clip& audioClip, float increaseVolumeTime);
    // Fades out, then stops.
    void StopMusic(float decreaseVolumeTime);
    // Fades out, then pauses where the track is.
    void PauseMusic(float decreaseVolumeTime);
    // Continues a paused track and rises to MusicVolume.
    void ResumeMusic(float increaseVolumeTime);
    // Flip the saved setting and mute or unmute the matching source; no music starts or stops.
    void ToggleSound();
    void ToggleMusic();
    // The effects source is muted: the effects setting is off. Sources of other objects that play
    // effects of their own follow it.
    bool EffectsMuted() const;

    const Clip& Button() const { return clips.button; }
    const Clip& Warning() const { return clips.warning; }
    const Clip& FighterInit() const { return clips.fighterInit; }
    const Clip& FighterTakeDamage() const { return clips.fighterTakeDamage; }
    const Clip& FighterExploded() const { return clips.fighterExploded; }
    const Clip& HangunAttack() const { return clips.hangunAttack; }
    const Clip& RifleAttack() const { return clips.rifleAttack; }
    const Clip& ShotgunAttack() const { return clips.shotgunAttack; }
    const Clip& MachinegunAttack() const { return clips.machinegunAttack; }
    const Clip& RocketAttack() const { return clips.rocketAttack; }
    const Clip& GatlinggunAttack() const { return clips.gatlinggunAttack; }
    const Clip& FlamethrowerAttack() const { return clips.flamethrowerAttack; }
    const Clip& TankVehicleAttack() const { return clips.tankVehicleAttack; }
    const Clip& DroneVehicleAttack() const { return clips.droneVehicleAttack; }
    const Clip& RocketVehicleAttack() const { return clips.rocketVehicleAttack; }
    const Clip& NuclearVehicleAttack() const { return clips.nuclearVehicleAttack; }
    const Clip& RocketBulletExplode() const { return clips.rocketBulletExplode; }
    const Clip& HealingSkill() const { return clips.healingSkill; }
    const Clip& SlammingStrike() const { return clips.slammingStrike; }
    const Clip& LightningStrike() const { return clips.lightningStrike; }
    const Clip& CollectCash() const { return clips.collectCash; }
    const Clip& LevelCompleted() const { return clips.levelCompleted; }
    const Clip& LevelFailed() const { return clips.levelFailed; }
    const Clip& Rewarded() const { return clips.rewarded; }
    const Clip& Tick() const { return clips.tick; }
    const Clip& Unlock() const { return clips.unlock; }

    void Start() override;

private:
    void StartFade(engine::Routine fade);
    float HeardMusicVolume() const;

    engine::Routine CRApplySavedSettings();
    engine::Routine CRIncreaseVolume(float increasingTime);
    engine::Routine CRDecreaseVolume(float decreasingTime);
    engine::Routine CRPauseMusic(float decreasingTime);
    engine::Routine CRResumeMusic(float increasingTime);
    engine::Routine CRFadeMusic(float from, float to, float seconds);

    engine::AudioSource* soundSource = nullptr;
    engine::AudioSource* musicSource = nullptr;
    SoundClips clips;
    engine::RoutineId musicFade;  // the one running fade of the music
};

}  // namespace Varnholt
