#pragma once

#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "detail/AudioBackend.h"
#include "detail/EngineState.h"
#include "detail/PeakLimiter.h"
#include "engine/Audio.h"
#include "engine/AudioClip.h"
#include "engine/Loop.h"

namespace engine {

class AudioSource;

// The module's one piece of state: the backend and its mix limiter, the channels and who holds them, the clip
// cache and the silent backend's record. Playback of every channel is followed here on the
// real-time clock, so both backends report the same way.
class AudioSystem : public EngineSystem {
public:
    static AudioSystem& Get();
    ~AudioSystem() override;

    std::shared_ptr<const AudioClip> LoadClip(const std::string& resourceName);

    int TakeChannel(AudioSource* owner, bool oneShot);
    void ReleaseChannel(int channel);
    bool Start(int channel, const std::shared_ptr<const AudioClip>& clip, bool loop, float volume);
    void Stop(int channel);
    void Pause(int channel);
    void Resume(int channel);
    void SetVolume(int channel, float volume);
    bool Holds(int channel) const;     // playing or paused
    bool Sounding(int channel) const;  // playing and not paused
    float Position(int channel) const;

    void UseSilent();
    bool UseMixer();
    bool IsSilent() const { return silent; }
    const std::deque<AudioCall>& Log() const { return log; }
    void ClearLog() { log.clear(); }

    void OnFrameStart() override;
    void OnReset() override;

private:
    friend class detail::EngineState;
    AudioSystem();
    void Switch(std::unique_ptr<detail::AudioBackend> next, bool nextSilent);

    struct Channel {
        AudioSource* owner = nullptr;  // nullptr: free
        bool oneShot = false;
        std::shared_ptr<const AudioClip> clip;
        bool loop = false;
        bool holding = false;
        bool paused = false;
        double position = 0;
    };

    detail::PeakLimiter limiter;  // the device thread's; declared first so it outlives the backend
    std::unique_ptr<detail::AudioBackend> backend;
    bool silent = true;
    std::vector<Channel> channels;
    std::deque<AudioCall> log;
    std::unordered_map<std::string, std::shared_ptr<const AudioClip>> clips;
};

}  // namespace engine
