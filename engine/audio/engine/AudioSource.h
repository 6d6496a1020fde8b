#pragma once

#include <memory>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/Behaviour.h"

namespace engine {

// Plays clips on an object: one clip of its own (Play, with loop) and any number of
// overlapping one-shots. Volume and mute apply to all of them. Deactivating the object stops it.
class AudioSource : public Behaviour {
public:
    ~AudioSource() override;

    std::shared_ptr<const AudioClip> clip;
    bool loop = false;        ///< the source's own clip starts over at its end
    bool playOnAwake = true;  ///< plays `clip` whenever the source becomes active

    float Volume() const { return volume; }
    void SetVolume(float value);  ///< [Limit: 0..1], clamped
    bool IsMuted() const { return mute; }
    void SetMute(bool value);

    // Starts `clip` from its beginning, also when it is playing or paused.
    void Play();
    // Plays `oneShot` once beside whatever else plays, at volume × volumeScale.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale = 1.0f);
    // Pause and UnPause hold and continue every sound of the source where it is.
    void Pause();
    void UnPause();
    // Ends every sound of the source.
    void Stop();

    // The source's own clip is sounding: started, not paused, not finished.
    bool IsPlaying() const;
    // Seconds into the source's own clip (0 when nothing is playing).
    float PlaybackTime() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    struct OneShot {
        int channel;
        float volumeScale;
    };

    float Audible() const { return mute ? 0.0f : volume; }
    void ApplyVolume();
    bool CanPlay(const char* what) const;
    void ForgetOneShot(int finishedChannel);

    float volume = 1.0f;
    bool mute = false;
    int channel = -1;  // the source's own channel, taken at its first Play
    std::vector<OneShot> oneShots;
};

}  // namespace engine
