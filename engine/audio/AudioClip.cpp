/*
 * Creates audio clips and works out their playing time from the WAV header, without decoding
 * samples. Load goes through AudioSystem, whose LoadClip calls ReadWavLength and then constructs
 * the clip with the result.
 */
#include "engine/AudioClip.h"

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "detail/AudioSystem.h"

namespace engine {

std::shared_ptr<const AudioClip> AudioClip::Load(const std::string& resourceName) {
    return AudioSystem::Get().LoadClip(resourceName);
}

AudioClip::AudioClip(std::string resourceName, std::string filePath, float lengthSeconds)
    : resourceName(std::move(resourceName)), filePath(std::move(filePath)), lengthSeconds(lengthSeconds) {
    // Reads the member, because the parameter of the same name has been moved from.
    // "sounds/shot.wav" gives the name "shot".
    name = std::filesystem::path(this->resourceName).stem().string();
}

namespace detail {
namespace {

// Needs four readable bytes, lowest first: 0x44 0xAC 0x00 0x00 gives 44100. Each byte is widened
// before shifting, since a high byte of 0x80 or more shifted by 24 would overflow a signed int.
std::uint32_t Little32(const unsigned char* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

std::uint16_t Little16(const unsigned char* bytes) {
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

}  // namespace

// Walks the RIFF chunks for "fmt " and "data"; the length is the data's bytes over the byte rate,
// which also holds for compressed formats that the mixer decodes.
std::optional<float> ReadWavLength(const std::string& path, std::string& problem) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problem = "cannot be opened";
        return std::nullopt;
    }
    in.seekg(0, std::ios::end);
    std::uint64_t fileSize = static_cast<std::uint64_t>(in.tellg());
    in.seekg(0);
    unsigned char header[12];
    if (!in.read(reinterpret_cast<char*>(header), 12) ||
        std::string(reinterpret_cast<char*>(header), 4) != "RIFF" ||
        std::string(reinterpret_cast<char*>(header) + 8, 4) != "WAVE") {
        problem = "is not a WAV file";
        return std::nullopt;
    }
    std::uint32_t byteRate = 0;
    std::uint16_t channels = 0;
    bool haveFormat = false;
    std::uint64_t offset = 12;
    // Runs while a full 8 byte chunk header still fits. Offsets are 64 bit, so a chunk size near
    // the 32 bit limit cannot wrap around and send the walk backwards.
    while (offset + 8 <= fileSize) {
        unsigned char chunk[8];
        in.seekg(static_cast<std::streamoff>(offset));
        if (!in.read(reinterpret_cast<char*>(chunk), 8)) break;
        std::string id(reinterpret_cast<char*>(chunk), 4);
        std::uint64_t size = Little32(chunk + 4);
        std::uint64_t body = offset + 8;
        if (id == "fmt ") {
            unsigned char format[16];
            // Larger format chunks are accepted; just their first 16 bytes are read, with the
            // channel count at byte 2 and the byte rate at byte 8.
            if (size < 16 || !in.read(reinterpret_cast<char*>(format), 16)) {
                problem = "has a damaged format chunk";
                return std::nullopt;
            }
            channels = Little16(format + 2);
            byteRate = Little32(format + 8);
            haveFormat = true;
        } else if (id == "data") {
            // The format must come before the samples, and a byte rate of 0 would make the
            // division below meaningless.
            if (!haveFormat || byteRate == 0 || channels == 0) {
                problem = "has no usable format before its samples";
                return std::nullopt;
            }
            // A cut-off file plays what it has.
            std::uint64_t available = fileSize > body ? fileSize - body : 0;
            std::uint64_t bytes = size < available ? size : available;
            // At 176400 bytes a second, 352800 bytes last 2 seconds. If the header claims 352800
            // but 88200 remain in the file, the length is 0.5.
            return static_cast<float>(static_cast<double>(bytes) / byteRate);
        }
        // A chunk at offset 12 with 5 bytes has its body at 20, so the next chunk starts at 26,
        // not 25.
        offset = body + size + (size & 1);  // chunks are padded to even sizes
    }
    problem = haveFormat ? "has no samples" : "has no format chunk";
    return std::nullopt;
}

}  // namespace detail
}  // namespace engine
