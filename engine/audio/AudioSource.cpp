/*
 * Plays clips for one game object through channels borrowed from AudioSystem. The main channel is
 * taken at the first Play and kept until destruction, while each one-shot takes its own so that
 * shots can overlap. One-shot entries leave the list when Stop releases them or when AudioSystem
 * reports their end through ForgetOneShot.
 */
#include "engine/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "detail/AudioSystem.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"

namespace engine {

// Channels must be given back here, since AudioSystem keeps a plain pointer to the source and
// would otherwise call ForgetOneShot on a destroyed object.
AudioSource::~AudioSource() {
    AudioSystem& audio = AudioSystem::Get();
    for (const OneShot& oneShot : oneShots) audio.ReleaseChannel(oneShot.channel);
    if (channel >= 0) audio.ReleaseChannel(channel);
}

void AudioSource::SetVolume(float value) {
    // NaN is handled first because clamp would let it through.
    value = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    if (value == volume) return;
    volume = value;
    ApplyVolume();
}

void AudioSource::SetMute(bool value) {
    if (value == mute) return;
    mute = value;
    ApplyVolume();
}

// Updates sounds already playing. Each one-shot keeps its own scale, so a change of the source's
// volume does not undo it.
void AudioSource::ApplyVolume() {
    AudioSystem& audio = AudioSystem::Get();
    if (channel >= 0) audio.SetVolume(channel, Audible());
    for (const OneShot& oneShot : oneShots) audio.SetVolume(oneShot.channel, Audible() * oneShot.volumeScale);
}

bool AudioSource::CanPlay(const char* what) const {
    if (IsActiveAndEnabled()) return true;
    Debug::LogWarning(std::string(what) + " on the inactive audio source of '" + Owner().Name() +
                      "' is ignored");
    return false;
}

void AudioSource::Play() {
    if (!clip) {
        Debug::LogWarning("Audio source on '" + Owner().Name() + "' has no clip to play");
        return;
    }
    if (!CanPlay("Play")) return;
    AudioSystem& audio = AudioSystem::Get();
    if (channel < 0) channel = audio.TakeChannel(this, false);
    // Playing again while the clip still sounds restarts it on the same channel.
    audio.Start(channel, clip, loop, Audible());
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) {
        Debug::LogWarning("Audio source on '" + Owner().Name() + "' was asked to play no clip");
        return;
    }
    if (!CanPlay("PlayOneShot")) return;
    volumeScale = std::isnan(volumeScale) ? 0.0f : std::clamp(volumeScale, 0.0f, 1.0f);
    AudioSystem& audio = AudioSystem::Get();
    int taken = audio.TakeChannel(this, true);
    // A shot that could not start is released at once and never listed, or its channel would stay
    // taken with nothing to end it.
    if (!audio.Start(taken, oneShot, false, Audible() * volumeScale)) {
        audio.ReleaseChannel(taken);
        return;
    }
    oneShots.push_back({taken, volumeScale});
}

void AudioSource::Pause() {
    AudioSystem& audio = AudioSystem::Get();
    if (channel >= 0) audio.Pause(channel);
    for (const OneShot& oneShot : oneShots) audio.Pause(oneShot.channel);
}

void AudioSource::UnPause() {
    AudioSystem& audio = AudioSystem::Get();
    if (channel >= 0) audio.Resume(channel);
    for (const OneShot& oneShot : oneShots) audio.Resume(oneShot.channel);
}

// The main channel stays reserved for the next Play, while one-shot channels go back to the table.
// ReleaseChannel does not call back into ForgetOneShot, so the list is not changed during the
// loop.
void AudioSource::Stop() {
    AudioSystem& audio = AudioSystem::Get();
    if (channel >= 0) audio.Stop(channel);
    for (const OneShot& oneShot : oneShots) audio.ReleaseChannel(oneShot.channel);
    oneShots.clear();
}

// Reports just the main channel: one-shots do not count, and a paused clip gives false.
bool AudioSource::IsPlaying() const {
    return AudioSystem::Get().Sounding(channel);
}

float AudioSource::PlaybackTime() const {
    return AudioSystem::Get().Position(channel);
}

// Runs at each enabling, so a reactivated object starts its clip again from the beginning.
void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

// AudioSystem has already freed the slot when it calls this, so the channel must not be released
// again here.
void AudioSource::ForgetOneShot(int finishedChannel) {
    std::erase_if(oneShots,
                  [finishedChannel](const OneShot& oneShot) { return oneShot.channel == finishedChannel; });
}

}  // namespace engine
