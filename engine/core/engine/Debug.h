#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The game's log. Lines go to every sink; stderr is the default sink and tests add capturing ones.
class Debug {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Log(std::string_view message) { Write(LogLevel::Info, message); }
    static void LogWarning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void LogError(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    // Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // Silences the default stderr sink (quiet tests, benchmarks); errors still reach added sinks.
    static void SetConsoleLevel(LogLevel minimum);
    static int ErrorCount();

    // Outside text (names, codes, paths, reply bodies) as it may go into a log line: at most `limit`
    // bytes, cut on a character boundary with the full size noted ("...(1048576 bytes)"), and
    // control characters shown as '?', so no text can flood the log or forge a line of it.
    static constexpr std::size_t ClipLimit = 200;
    static std::string Clip(std::string_view text, std::size_t limit = ClipLimit);
};

// Collects log lines while alive; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        LogLevel level;
        std::string text;
    };
    const std::vector<Line>& Lines() const { return lines; }
    bool Contains(std::string_view fragment, LogLevel level) const;
    bool Contains(std::string_view fragment) const;
    int Count(LogLevel level) const;
    void Clear() { lines.clear(); }

private:
    std::vector<Line> lines;
    int sinkId;
};

}  // namespace engine
