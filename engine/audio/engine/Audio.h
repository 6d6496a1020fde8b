#pragma once

#include <deque>
#include <string>

namespace engine {

enum class AudioAction { Play, Stop, Pause, UnPause, Volume };

// One call that reached the silent backend.
struct AudioCall {
    AudioAction action;
    int channel;
    std::string clip;  ///< name of the clip on that channel
    float volume;      ///< channel volume after mute, 0..1
    bool loop;
    bool oneShot;
};

// Where sound goes. The silent backend plays nothing: it records every call and follows each
// clip's playback on the frame loop's real-time clock, for tests and headless runs. It is the
// default, and Runtime::Reset returns to it.
class Audio {
public:
    static void UseSilentBackend();
    // Opens the sound device; when it can't, warns and stays silent. Returns whether it opened.
    static bool UseMixerBackend();
    static bool IsSilent();

    // Calls seen by the silent backend, oldest first; past 65536 entries the oldest are dropped.
    static const std::deque<AudioCall>& Recorded();
    static void ClearRecorded();
};

}  // namespace engine
