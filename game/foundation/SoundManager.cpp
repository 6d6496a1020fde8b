#include "foundation/SoundManager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/AudioSource.h"
#include "engine/Time.h"
#include "foundation/PlayerDataHandler.h"

namespace Varnholt {

SoundClips SoundClips::LoadFromResources() {
    SoundClips clips;
    const std::pair<Clip SoundClips::*, const char*> roster[] = {
        {&SoundClips::button, "button"},
        {&SoundClips::warning, "warning"},
        {&SoundClips::fighterInit, "fighterInit"},
        {&SoundClips::fighterTakeDamage, "fighterTakeDamage"},
        {&SoundClips::fighterExploded, "fighterExploded"},
        {&SoundClips::hangunAttack, "hangunAttack"},
        {&SoundClips::rifleAttack, "rifleAttack"},
        {&SoundClips::shotgunAttack, "shotgunAttack"},
        {&SoundClips::machinegunAttack, "machinegunAttack"},
        {&SoundClips::rocketAttack, "rocketAttack"},
        {&SoundClips::gatlinggunAttack, "gatlinggunAttack"},
        {&SoundClips::flamethrowerAttack, "flamethrowerAttack"},
        {&SoundClips::tankVehicleAttack, "tankVehicleAttack"},
        {&SoundClips::droneVehicleAttack, "droneVehicleAttack"},
        {&SoundClips::rocketVehicleAttack, "rocketVehicleAttack"},
        {&SoundClips::nuclearVehicleAttack, "nuclearVehicleAttack"},
        {&SoundClips::rocketBulletExplode, "rocketBulletExplode"},
        {&SoundClips::healingSkill, "healingSkill"},
        {&SoundClips::slammingStrike, "slammingStrike"},
        {&SoundClips::lightningStrike, "lightningStrike"},
        {&SoundClips::collectCash, "collectCash"},
        {&SoundClips::levelCompleted, "levelCompleted"},
        {&SoundClips::levelFailed, "levelFailed"},
        {&SoundClips::rewarded, "rewarded"},
        {&SoundClips::tick, "tick"},
        {&SoundClips::unlock, "unlock"},
    };
    for (const auto& [field, name] : roster)
        clips.*field = engine::AudioClip::Load(std::string("Sounds/") + name);
    return clips;
}

void SoundManager::Configure(engine::AudioSource* soundSourceValue, engine::AudioSource* musicSourceValue,
                             SoundClips clipsValue) {
    soundSource = soundSourceValue;
    musicSource = musicSourceValue;
    clips = std::move(clipsValue);
}

void SoundManager::Start() {
    StartRoutine(CRApplySavedSettings());
}

// The saved record is created by the home scene's driver on the first run, so it is read a frame
// after this service starts.
engine::Routine SoundManager::CRApplySavedSettings() {
    co_await engine::NextFrame();
    if (soundSource) soundSource->SetMute(PlayerDataHandler::IsSoundOff());
    if (musicSource) musicSource->SetMute(PlayerDataHandler::IsMusicOff());
}

void SoundManager::PlaySound(const Clip& audioClip) {
    // A clip that failed to load was reported then; battles play hundreds of shots, so stay quiet.
    if (!soundSource || !audioClip) return;
    soundSource->PlayOneShot(audioClip);
}

void SoundManager::PlayMusic(const Clip& audioClip, float increaseVolumeTime) {
    if (PlayerDataHandler::IsMusicOff()) return;
    if (!musicSource || !audioClip) return;
    // Silence first, so the new track never starts at the old fade's volume.
    StopRoutine(std::exchange(musicFade, {}));
    musicSource->SetVolume(0);
    musicSource->clip = audioClip;
    musicSource->loop = true;
    musicSource->Play();
    StartFade(CRIncreaseVolume(increaseVolumeTime));
}

void SoundManager::StopMusic(float decreaseVolumeTime) {
    StartFade(CRDecreaseVolume(decreaseVolumeTime));
}

void SoundManager::PauseMusic(float decreaseVolumeTime) {
    StartFade(CRPauseMusic(decreaseVolumeTime));
}

void SoundManager::ResumeMusic(float increaseVolumeTime) {
    StartFade(CRResumeMusic(increaseVolumeTime));
}

void SoundManager::ToggleSound() {
    bool turnOn = PlayerDataHandler::IsSoundOff();
    PlayerDataHandler::UpdateSoundState(!turnOn);
    if (soundSource) soundSource->SetMute(!turnOn);
}

void SoundManager::ToggleMusic() {
    bool turnOn = PlayerDataHandler::IsMusicOff();
    PlayerDataHandler::UpdateMusicState(!turnOn);
    if (musicSource) musicSource->SetMute(!turnOn);
}

bool SoundManager::EffectsMuted() const {
    return soundSource && soundSource->IsMuted();
}

// Fades left running side by side fought over the source: a pause fading out after a resume
// paused the music for the rest of the level. Only the newest fade runs.
void SoundManager::StartFade(engine::Routine fade) {
    StopRoutine(std::exchange(musicFade, {}));
    if (!musicSource) return;
    musicFade = StartRoutine(std::move(fade));
}

// A paused or stopped track is silent whatever its volume says.
float SoundManager::HeardMusicVolume() const {
    return musicSource->IsPlaying() ? musicSource->Volume() : 0.0f;
}

engine::Routine SoundManager::CRIncreaseVolume(float increasingTime) {
    co_await CRFadeMusic(0, MusicVolume, increasingTime);
}

engine::Routine SoundManager::CRResumeMusic(float increasingTime) {
    // A resume that overtakes a pause still fading out carries on from where that fade got to.
    float from = HeardMusicVolume();
    musicSource->UnPause();
    co_await CRFadeMusic(from, MusicVolume, increasingTime);
}

engine::Routine SoundManager::CRDecreaseVolume(float decreasingTime) {
    co_await CRFadeMusic(musicSource->Volume(), 0, decreasingTime);
    musicSource->Stop();
}

engine::Routine SoundManager::CRPauseMusic(float decreasingTime) {
    float volume = musicSource->Volume();
    co_await CRFadeMusic(volume, 0, decreasingTime);
    musicSource->Pause();
    musicSource->SetVolume(volume);
}

// Advances by the scaled frame time, so the in-game pause holds a fade where it is. It always
// ends on `to`: a fade of 0 s would otherwise leave new music playing at volume 0.
engine::Routine SoundManager::CRFadeMusic(float from, float to, float seconds) {
    if (!(seconds > 0)) {
        musicSource->SetVolume(to);
        co_return;
    }
    musicSource->SetVolume(from);
    float t = 0;
    while (t < seconds) {
        t += engine::Time::DeltaTime();
        musicSource->SetVolume(from + (to - from) * std::clamp(t / seconds, 0.0f, 1.0f));
        co_await engine::NextFrame();
    }
    musicSource->SetVolume(to);
}

}  // namespace Varnholt
