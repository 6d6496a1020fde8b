/*
 * Manages the playback channels that connect audio sources to the sound output. The static Audio
 * calls forward to one AudioSystem, which owns the channel table, the clip cache and the current
 * backend, silent or mixer. A source takes a channel, starts a clip on it and later stops or
 * releases it; the same index names the channel in the backend. OnFrameStart advances positions
 * and frees finished one-shots, telling their sources through ForgetOneShot.
 */
#include "engine/Audio.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "detail/AudioSystem.h"
#include "detail/EngineState.h"
#include "engine/AudioSource.h"
#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/Time.h"

namespace engine {
namespace {
constexpr std::size_t logLimit = 65536;
}

void Audio::UseSilentBackend() {
    AudioSystem::Get().UseSilent();
}
bool Audio::UseMixerBackend() {
    return AudioSystem::Get().UseMixer();
}
bool Audio::IsSilent() {
    return AudioSystem::Get().IsSilent();
}
const std::deque<AudioCall>& Audio::Recorded() {
    return AudioSystem::Get().Log();
}
void Audio::ClearRecorded() {
    AudioSystem::Get().ClearLog();
}

AudioSystem& AudioSystem::Get() {
    return detail::StateOf<AudioSystem>(detail::Module::Audio);
}

// Starts out silent, so no sound device is needed until UseMixer asks for one. The AddSystem call
// is paired with RemoveSystem in the destructor.
AudioSystem::AudioSystem() : backend(detail::CreateSilentBackend(log, logLimit)) {
    Runtime::AddSystem(this);
}

AudioSystem::~AudioSystem() {
    AudioSystem::OnReset();  // stops every channel and closes the sound device
    Runtime::RemoveSystem(this);
}

// The channels are stopped while the old backend is still in place. One-shot slots are freed and
// their owners told, but a source's main channel keeps its slot, so the index the source holds
// stays valid. The new backend is then given as many channels as the table has.
void AudioSystem::Switch(std::unique_ptr<detail::AudioBackend> next, bool nextSilent) {
    // Sounds do not move between outputs; whatever played stops.
    for (std::size_t i = 0; i < channels.size(); i++) {
        Stop(static_cast<int>(i));
        if (channels[i].owner && channels[i].oneShot) {
            AudioSource* owner = channels[i].owner;
            // Clearing the slot also clears its owner, which is why the owner was copied first.
            channels[i] = Channel{};
            owner->ForgetOneShot(static_cast<int>(i));
        }
    }
    backend = std::move(next);
    silent = nextSilent;
    backend->EnsureChannels(static_cast<int>(channels.size()));
}

void AudioSystem::UseSilent() {
    if (silent) return;
    Switch(detail::CreateSilentBackend(log, logLimit), true);
}

// True means the mixer is in use, also when it already was. If the device cannot be opened, the
// silent backend stays and playback calls go on working without sound.
bool AudioSystem::UseMixer() {
    if (!silent) return true;
    std::string problem;
    std::unique_ptr<detail::AudioBackend> mixer = detail::CreateMixerBackend(problem, limiter);
    if (!mixer) {
        Debug::LogWarning("Sound device could not be opened (" + problem + "); sound stays silent");
        return false;
    }
    Switch(std::move(mixer), false);
    return true;
}

// Failures are not cached, so a missing or unreadable clip is looked up and reported again at the
// next request.
std::shared_ptr<const AudioClip> AudioSystem::LoadClip(const std::string& resourceName) {
    if (auto it = clips.find(resourceName); it != clips.end()) return it->second;
    std::string indexed = resourceName;
    std::optional<std::string> path = Resources::FilePath(indexed);
    // The suffix is tried just for names without a dot: "shot" may find "shot.wav", while
    // "shot.v2" is taken as it stands.
    if (!path && resourceName.find('.') == std::string::npos) {
        indexed = resourceName + ".wav";
        path = Resources::FilePath(indexed);
    }
    if (!path) {
        Debug::LogError("Audio clip '" + resourceName + "' not found in resources");
        return nullptr;
    }
    std::string problem;
    std::optional<float> length = detail::ReadWavLength(*path, problem);
    if (!length) {
        Debug::LogError("Audio clip " + *path + ": " + problem);
        return nullptr;
    }
    auto clip = std::make_shared<const AudioClip>(indexed, *path, *length);
    if (!backend->Prepare(*clip)) return nullptr;
    // Cached under the requested name, so "shot" and "shot.wav" become two entries with separate
    // clip objects.
    clips[resourceName] = clip;
    return clip;
}

// Reuses the lowest slot without an owner and grows the table when there is none: with slots 0 and
// 2 owned, the result is 1. An owned slot counts as taken even when it is not playing.
int AudioSystem::TakeChannel(AudioSource* owner, bool oneShot) {
    std::size_t index = 0;
    while (index < channels.size() && channels[index].owner) index++;
    if (index == channels.size()) {
        channels.emplace_back();
        backend->EnsureChannels(static_cast<int>(channels.size()));
    }
    channels[index] = Channel{};
    channels[index].owner = owner;
    channels[index].oneShot = oneShot;
    return static_cast<int>(index);
}

// An index outside the table is ignored, so a source can still release its channel after OnReset
// has emptied the table. Does not call ForgetOneShot; the caller keeps its own list in order.
void AudioSystem::ReleaseChannel(int channel) {
    if (channel < 0 || channel >= static_cast<int>(channels.size())) return;
    Stop(channel);
    channels[static_cast<std::size_t>(channel)] = Channel{};
}

// Restarts from the beginning, stopping first whatever the channel held. If the backend refuses
// the clip, the slot keeps its owner but does not count as holding a sound.
bool AudioSystem::Start(int channel, const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) {
    Channel& slot = channels.at(static_cast<std::size_t>(channel));
    if (slot.holding) backend->Stop(channel);
    slot.clip = clip;
    slot.loop = loop;
    slot.paused = false;
    slot.position = 0;
    slot.holding = backend->Play({channel, *clip, loop, volume, slot.oneShot});
    return slot.holding;
}

// Leaves the owner and clip in the slot, so the channel stays reserved and can be started again.
void AudioSystem::Stop(int channel) {
    Channel& slot = channels.at(static_cast<std::size_t>(channel));
    if (!slot.holding) return;
    backend->Stop(channel);
    slot.holding = false;
    slot.paused = false;
    slot.position = 0;
}

void AudioSystem::Pause(int channel) {
    Channel& slot = channels.at(static_cast<std::size_t>(channel));
    if (!slot.holding || slot.paused) return;
    backend->Pause(channel);
    slot.paused = true;
}

void AudioSystem::Resume(int channel) {
    Channel& slot = channels.at(static_cast<std::size_t>(channel));
    if (!slot.holding || !slot.paused) return;
    backend->Resume(channel);
    slot.paused = false;
}

void AudioSystem::SetVolume(int channel, float volume) {
    if (channels.at(static_cast<std::size_t>(channel)).holding) backend->SetVolume(channel, volume);
}

// A paused channel still holds its sound. Negative or outdated indexes give false, so sources may
// ask before they have a channel.
bool AudioSystem::Holds(int channel) const {
    return channel >= 0 && channel < static_cast<int>(channels.size()) &&
           channels[static_cast<std::size_t>(channel)].holding;
}

bool AudioSystem::Sounding(int channel) const {
    return Holds(channel) && !channels[static_cast<std::size_t>(channel)].paused;
}

float AudioSystem::Position(int channel) const {
    return Holds(channel) ? static_cast<float>(channels[static_cast<std::size_t>(channel)].position) : 0.0f;
}

// Sound runs on in real time whatever the game's time scale; the frame that just began tells
// how long the last one lasted.
void AudioSystem::OnFrameStart() {
    double elapsed = Time::UnscaledDeltaTime();
    for (std::size_t i = 0; i < channels.size(); i++) {
        Channel& slot = channels[i];
        if (!slot.holding) continue;
        int channel = static_cast<int>(i);
        bool ended = false;
        if (!slot.paused) {
            double length = slot.clip->Length();
            slot.position += elapsed;
            // A looping 2 second clip at 1.9 that advances by 0.3 reaches 2.2 and wraps to 0.2. A
            // length of 0 is set to position 0, since fmod by 0 gives NaN.
            if (slot.position >= length) {
                if (!slot.loop)
                    ended = true;
                else
                    slot.position = length > 0 ? std::fmod(slot.position, length) : 0.0;
            }
        }
        // A backend that knows whether the channel still plays overrules the clock; the computed
        // end counts just when it gives no answer.
        std::optional<bool> device = backend->DeviceHolds(channel);
        bool holding = device ? *device : !ended;
        if (holding) continue;
        slot.holding = false;
        slot.paused = false;
        slot.position = 0;
        // The slot is freed before the owner drops its entry. Channels that are not one-shots stay
        // with their source for the next Play.
        if (slot.oneShot) {
            AudioSource* owner = slot.owner;
            slot = Channel{};
            owner->ForgetOneShot(channel);
        }
    }
}

void AudioSystem::OnReset() {
    // Sources were destroyed with their objects; whatever is left belongs to no one.
    for (std::size_t i = 0; i < channels.size(); i++) Stop(static_cast<int>(i));
    // The table is emptied before UseSilent, so that Switch finds no slots and does not call
    // owners that no longer exist. The log is cleared after the stops and the switch, so nothing
    // they record survives the reset.
    channels.clear();
    UseSilent();
    log.clear();
    clips.clear();
}

}  // namespace engine
