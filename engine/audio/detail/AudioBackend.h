#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "engine/Audio.h"
#include "engine/AudioClip.h"

namespace engine::detail {

class PeakLimiter;

struct PlayRequest {
    int channel;
    const AudioClip& clip;
    bool loop;
    float volume;  // 0..1, mute already applied
    bool oneShot;
};

// What a sound output must do. Channels are numbered from 0 and handed out by the caller.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Readies the clip's samples; false, with the reason logged, when they can't be decoded.
    virtual bool Prepare(const AudioClip& clip) = 0;
    virtual void EnsureChannels(int count) = 0;
    virtual bool Play(const PlayRequest& request) = 0;
    virtual void Stop(int channel) = 0;
    virtual void Pause(int channel) = 0;
    virtual void Resume(int channel) = 0;
    virtual void SetVolume(int channel, float volume) = 0;
    // Whether the device still holds the channel's sound (playing or paused); nullopt when there
    // is no device to ask and playback is followed on the frame clock alone.
    virtual std::optional<bool> DeviceHolds(int channel) const = 0;
};

// Seconds of sound in a WAV file, from its header; nullopt with `problem` set when the file is
// missing, not a WAV file or damaged.
std::optional<float> ReadWavLength(const std::string& path, std::string& problem);

std::unique_ptr<AudioBackend> CreateSilentBackend(std::deque<AudioCall>& log, std::size_t logLimit);
// nullptr, with the reason in `problem`, when the device can't be opened; the caller reports it.
// The final mix runs through `limiter`, which must outlive the backend.
std::unique_ptr<AudioBackend> CreateMixerBackend(std::string& problem, PeakLimiter& limiter);

}  // namespace engine::detail
