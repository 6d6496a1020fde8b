/*
 * Stands in for a sound device by keeping notes. Play and volume calls update the channel's
 * remembered state first, then all five playback calls end in one shared step that appends a copy
 * of that state to the log. The log belongs to whoever created the backend and must outlive it,
 * since only a reference is kept.
 */
#include <string>
#include <vector>

#include "detail/AudioBackend.h"

namespace engine::detail {
namespace {

// Plays nothing and writes down what it was asked, with the clip that each channel holds.
class SilentBackend : public AudioBackend {
public:
    SilentBackend(std::deque<AudioCall>& log, std::size_t logLimit) : log(log), logLimit(logLimit) {}

    bool Prepare(const AudioClip&) override { return true; }

    void EnsureChannels(int count) override {
        // Grows and never shrinks, so a smaller count leaves the higher channels' state alone.
        // Growth may move the vector, which is why callers take their reference afterwards.
        if (count > static_cast<int>(channels.size())) channels.resize(static_cast<std::size_t>(count));
    }

    bool Play(const PlayRequest& request) override {
        EnsureChannels(request.channel + 1);
        ChannelState& state = channels[static_cast<std::size_t>(request.channel)];
        state = {request.clip.Name(), request.volume, request.loop, request.oneShot};
        Record(AudioAction::Play, request.channel);
        return true;
    }

    void Stop(int channel) override { Record(AudioAction::Stop, channel); }
    void Pause(int channel) override { Record(AudioAction::Pause, channel); }
    void Resume(int channel) override { Record(AudioAction::UnPause, channel); }

    void SetVolume(int channel, float volume) override {
        EnsureChannels(channel + 1);
        channels[static_cast<std::size_t>(channel)].volume = volume;
        Record(AudioAction::Volume, channel);
    }

    std::optional<bool> DeviceHolds(int) const override { return std::nullopt; }

private:
    struct ChannelState {
        std::string clip;
        float volume = 1.0f;
        bool loop = false;
        bool oneShot = false;
    };

    void Record(AudioAction action, int channel) {
        EnsureChannels(channel + 1);
        const ChannelState& state = channels[static_cast<std::size_t>(channel)];
        // Stop and Pause don't touch the state, so stopping a channel that played "button" at 0.5
        // logs "button" and 0.5 again. A channel that never played logs an empty name and volume
        // 1.
        log.push_back({action, channel, state.clip, state.volume, state.loop, state.oneShot});
        // Long headless runs would otherwise grow the record without end.
        while (log.size() > logLimit) log.pop_front();
    }

    std::deque<AudioCall>& log;
    std::size_t logLimit;
    std::vector<ChannelState> channels;
};

}  // namespace

std::unique_ptr<AudioBackend> CreateSilentBackend(std::deque<AudioCall>& log, std::size_t logLimit) {
    return std::make_unique<SilentBackend>(log, logLimit);
}

}  // namespace engine::detail
