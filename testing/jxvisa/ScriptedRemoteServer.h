#pragma once
// The oscilloscope program's remote server as a test scripts it: a local socket at a path that
// answers each command's text frame with a text frame (when the script gives a text) or a data
// frame (binary), then the result frame, and logs the commands. It serves from a thread of its
// own, so that a driver may block on its answers.

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class ScriptedRemoteServer
{
public:
    struct Answer
    {
        enum Kind { None, Text, Data } kind = None;
        std::string bytes;
    };
    using Script = std::function<Answer(const std::string &command)>;

    explicit ScriptedRemoteServer(const std::string &path);
    ~ScriptedRemoteServer();
    ScriptedRemoteServer(const ScriptedRemoteServer &) = delete;
    ScriptedRemoteServer &operator=(const ScriptedRemoteServer &) = delete;

    void setScript(Script s);
    std::vector<std::string> log() const;
    void clearLog();

private:
    void serve();

    std::string path_;
    int listener_ = -1;
    std::atomic<bool> stopping_{false};
    mutable std::mutex lock_;
    Script script_;
    std::vector<std::string> log_;
    std::thread thread_;
};
