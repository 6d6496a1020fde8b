#pragma once

#include <memory>
#include <string>

namespace engine {

// A sound loaded from resources/ by its name with extension ("Sounds/button.wav"). Clips are
// shared: loading the same name again gives the same clip.
class AudioClip {
public:
    // An unknown, unreadable or damaged file is reported and gives nullptr. A name without an
    // extension also finds its ".wav" file.
    static std::shared_ptr<const AudioClip> Load(const std::string& resourceName);

    AudioClip(std::string resourceName, std::string filePath, float lengthSeconds);

    // The file name without folder and extension: "button".
    const std::string& Name() const { return name; }
    const std::string& ResourceName() const { return resourceName; }
    const std::string& FilePath() const { return filePath; }
    float Length() const { return lengthSeconds; }  ///< seconds of one play-through

private:
    std::string resourceName;
    std::string filePath;
    std::string name;
    float lengthSeconds;
};

}  // namespace engine
