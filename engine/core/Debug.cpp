/*
 * Counts, prints and forwards log messages. An error is counted even when the console level hides
 * it, and the callbacks get each message whatever that level is. LogCapture is such a callback,
 * storing lines for as long as it lives. The callback list and its ids share one mutex, while the
 * level and the error count are atomics and need no lock.
 */
#include "engine/Debug.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>

namespace engine {
namespace {

struct SinkEntry {
    int id;
    Debug::Sink sink;
};

std::mutex sinkMutex;
std::vector<SinkEntry> sinks;
int nextSinkId = 1;
std::atomic<int> consoleLevel{static_cast<int>(LogLevel::Info)};
std::atomic<int> errorCount{0};

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "[info] ";
        case LogLevel::Warning:
            return "[warning] ";
        case LogLevel::Error:
            return "[error] ";
    }
    return "";
}

}  // namespace

void Debug::Write(LogLevel level, std::string_view message) {
    if (level == LogLevel::Error) errorCount++;
    if (static_cast<int>(level) >= consoleLevel.load())
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
    // The callbacks run on a copy with the mutex released, so one of them may log, add or remove
    // sinks without locking the mutex twice. A sink added meanwhile first hears the next message.
    std::vector<SinkEntry> copy;
    {
        std::lock_guard lock(sinkMutex);
        copy = sinks;
    }
    for (auto& entry : copy) entry.sink(level, message);
}

int Debug::AddSink(Sink sink) {
    std::lock_guard lock(sinkMutex);
    // Ids count up from 1 and aren't reused after a removal, so removing an id twice does nothing.
    sinks.push_back({nextSinkId, std::move(sink)});
    return nextSinkId++;
}

void Debug::RemoveSink(int id) {
    std::lock_guard lock(sinkMutex);
    std::erase_if(sinks, [id](const SinkEntry& entry) { return entry.id == id; });
}

void Debug::SetConsoleLevel(LogLevel minimum) {
    consoleLevel = static_cast<int>(minimum);
}

int Debug::ErrorCount() {
    return errorCount.load();
}

std::string Debug::Clip(std::string_view text, std::size_t limit) {
    std::size_t keep = text.size();
    if (keep > limit) {
        // text[keep] is the first byte dropped; if it continues a character, the cut is inside
        // one. "aé" is three bytes, so a limit of 2 backs up to 1 and gives "a...(3 bytes)". The
        // limit covers only the kept text; the suffix comes on top.
        keep = limit;
        // Never end inside a UTF-8 sequence: back up over its continuation bytes.
        while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80) keep--;
    }
    std::string clipped(text.substr(0, keep));
    for (char& c : clipped)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    if (keep < text.size()) clipped += "...(" + std::to_string(text.size()) + " bytes)";
    return clipped;
}

LogCapture::LogCapture() {
    // The lambda holds this object's address, so the capture must stay where it was built until
    // its destructor removes the sink.
    sinkId = Debug::AddSink([this](LogLevel level, std::string_view text) {
        lines.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    Debug::RemoveSink(sinkId);
}

bool LogCapture::Contains(std::string_view fragment, LogLevel level) const {
    for (auto& line : lines)
        if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (auto& line : lines)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int count = 0;
    for (auto& line : lines) count += line.level == level;
    return count;
}

}  // namespace engine
