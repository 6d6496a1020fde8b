#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include <SDL.h>
#include <SDL_mixer.h>

#include "detail/AudioBackend.h"
#include "detail/PeakLimiter.h"
#include "engine/Debug.h"

namespace engine::detail {
namespace {

// A battle fires dozens of overlapping shots; start with room for them and grow in steps, since
// every reallocation takes the device's lock.
constexpr int FirstChannelCount = 32;

// Runs on the device thread after every channel is mixed.
void LimitMix(void* limiter, Uint8* stream, int length) {
    static_cast<PeakLimiter*>(limiter)->Process(reinterpret_cast<std::int16_t*>(stream),
                                                static_cast<std::size_t>(length) / sizeof(std::int16_t));
}

int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Sound through SDL2_mixer: one mixer channel per engine channel, chunks decoded once per file.
class MixerBackend : public AudioBackend {
public:
    MixerBackend() { Mix_AllocateChannels(FirstChannelCount); }

    // Halts before freeing, since the device thread may still be reading a chunk.
    ~MixerBackend() override {
        Mix_SetPostMix(nullptr, nullptr);
        Mix_HaltChannel(-1);
        for (auto& [path, chunk] : chunks) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool Prepare(const AudioClip& clip) override { return Chunk(clip) != nullptr; }

    void EnsureChannels(int count) override {
        int have = Mix_AllocateChannels(-1);
        if (count > have) Mix_AllocateChannels(std::max(count, have * 2));
    }

    bool Play(const PlayRequest& request) override {
        Mix_Chunk* chunk = Chunk(request.clip);
        if (!chunk) return false;
        EnsureChannels(request.channel + 1);
        Mix_Volume(request.channel, MixerVolume(request.volume));
        if (Mix_PlayChannel(request.channel, chunk, request.loop ? -1 : 0) < 0) {
            Debug::LogWarning("Audio clip '" + request.clip.Name() + "' could not start: " + Mix_GetError());
            return false;
        }
        return true;
    }

    void Stop(int channel) override { Mix_HaltChannel(channel); }
    void Pause(int channel) override { Mix_Pause(channel); }
    void Resume(int channel) override { Mix_Resume(channel); }
    void SetVolume(int channel, float volume) override { Mix_Volume(channel, MixerVolume(volume)); }
    std::optional<bool> DeviceHolds(int channel) const override { return Mix_Playing(channel) != 0; }

private:
    Mix_Chunk* Chunk(const AudioClip& clip) {
        if (auto it = chunks.find(clip.FilePath()); it != chunks.end()) return it->second;
        // A clip loaded while the output was silent is decoded at its first play; one that fails
        // is reported once, not at every shot.
        if (undecodable.contains(clip.FilePath())) return nullptr;
        Mix_Chunk* chunk = Mix_LoadWAV(clip.FilePath().c_str());
        if (!chunk) {
            Debug::LogError("Audio clip " + clip.FilePath() + " could not be decoded: " + Mix_GetError());
            undecodable.insert(clip.FilePath());
            return nullptr;
        }
        chunks[clip.FilePath()] = chunk;
        return chunk;
    }

    std::unordered_map<std::string, Mix_Chunk*> chunks;
    std::unordered_set<std::string> undecodable;
};

}  // namespace

std::unique_ptr<AudioBackend> CreateMixerBackend(std::string& problem, PeakLimiter& limiter) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        problem = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        problem = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    auto backend = std::make_unique<MixerBackend>();
    // Overlapping shots sum past full scale; the limiter keeps the mix just under it.
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) && format == AUDIO_S16SYS) {
        limiter.Configure(rate, channels);
        Mix_SetPostMix(LimitMix, &limiter);
    } else {
        Debug::LogWarning("Sound device gave an unexpected sample format; the mix is not limited");
    }
    return backend;
}

}  // namespace engine::detail
