#pragma once

#include <memory>
#include <string>

namespace engine {

// An image file under resources/, named by its path with or without extension
// ("FighterIcons/Player_Tank_Vehicle_0"). Pixels are read by the renderer when there is one; with
// no renderer a sprite is only its name.
class Sprite {
public:
    // nullptr when no such image is among the resources.
    static std::shared_ptr<const Sprite> Load(const std::string& name);

    const std::string& Name() const { return name; }
    const std::string& FilePath() const { return filePath; }

    Sprite(std::string name, std::string filePath) : name(std::move(name)), filePath(std::move(filePath)) {}

private:
    std::string name;
    std::string filePath;
};

}  // namespace engine
