#include "testing/jxvisa/ScriptedRemoteServer.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace {

void Put(std::string *to, uint64_t v, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        to->push_back(char((v >> (8 * i)) & 0xFF));
}

} // namespace

ScriptedRemoteServer::ScriptedRemoteServer(const std::string &path) : path_(path)
{
    listener_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::strncpy(a.sun_path, path.c_str(), sizeof a.sun_path - 1);
    ::unlink(path.c_str());
    ::bind(listener_, reinterpret_cast<sockaddr *>(&a), sizeof a);
    ::listen(listener_, 4);
    thread_ = std::thread([this] { serve(); });
}

ScriptedRemoteServer::~ScriptedRemoteServer()
{
    stopping_ = true;
    thread_.join();
    ::close(listener_);
    ::unlink(path_.c_str());
}

void ScriptedRemoteServer::setScript(Script s)
{
    std::lock_guard<std::mutex> g(lock_);
    script_ = std::move(s);
}

std::vector<std::string> ScriptedRemoteServer::log() const
{
    std::lock_guard<std::mutex> g(lock_);
    return log_;
}

void ScriptedRemoteServer::clearLog()
{
    std::lock_guard<std::mutex> g(lock_);
    log_.clear();
}

void ScriptedRemoteServer::serve()
{
    int client = -1;
    std::string in;
    while (!stopping_) {
        pollfd p{client >= 0 ? client : listener_, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0)
            continue;
        if (client < 0) {
            client = ::accept(listener_, nullptr, nullptr);
            in.clear();
            continue;
        }
        char buffer[4096];
        const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) {
            ::close(client);
            client = -1;
            continue;
        }
        in.append(buffer, size_t(n));
        while (in.size() >= 20) {
            const uint32_t count = uint32_t(uint8_t(in[16])) << 24 | uint32_t(uint8_t(in[17])) << 16
                                   | uint32_t(uint8_t(in[18])) << 8 | uint8_t(in[19]);
            if (in.size() < 20 + size_t(count))
                break;
            std::string command;
            for (size_t i = 0; i + 1 < count; i += 2)
                command.push_back(in[20 + i + 1]);
            in.erase(0, 20 + size_t(count));
            Answer a;
            {
                std::lock_guard<std::mutex> g(lock_);
                log_.push_back(command);
                if (script_)
                    a = script_(command);
            }
            std::string out;
            if (a.kind == Answer::Text) {
                Put(&out, 0x05C74829, 8);
                Put(&out, 0x3E27, 8);
                Put(&out, 2 * a.bytes.size(), 4);
                for (char c : a.bytes) {
                    out.push_back(0);
                    out.push_back(c);
                }
            } else if (a.kind == Answer::Data) {
                Put(&out, 0x05C74829, 8);
                Put(&out, 0x9497, 8);
                Put(&out, a.bytes.size(), 8);
                out += a.bytes;
            }
            Put(&out, 0x05C74829, 8);
            Put(&out, 0x03B4C96E, 8);
            Put(&out, a.kind == Answer::None ? 0 : a.kind == Answer::Text ? 1 : 129, 4);
            Put(&out, 0, 4);
            for (size_t sent = 0; sent < out.size();) {
                const ssize_t k = ::send(client, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
                if (k <= 0)
                    break;
                sent += size_t(k);
            }
        }
    }
    if (client >= 0)
        ::close(client);
}
