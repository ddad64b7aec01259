// Stand-in for the outside RPC server library. Clients speak one request per line on
// 127.0.0.1 and get one answer line back; each request maps to one handler kind:
//   CMD <text>                   kind 0   -> "<rc> <job id>"
//   READ <job id> <count>        kind 1   -> "<rc> <copied> <hex bytes>"
//   STATUS                       kind 2   -> "<rc>"
//   JSON <job id> <text>         kind 3   -> "<rc>"
//   GETJSON <job id> <type> <n>  kind 4   -> "<rc> <length> <hex bytes>"
// A kind without a handler answers "-1". Each connection is served on a thread of its own, so the
// handlers are called from the library's threads, never the caller's.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#define JXRPC_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using CommandFn = int (*)(uint32_t *, const char *);
using ReadFn = int (*)(uint32_t, char *, int64_t, int64_t *);
using StatusFn = int (*)();
using JsonInFn = int (*)(uint32_t, const char *);
using JsonOutFn = int (*)(uint32_t, int, char *, int64_t, int64_t *);

std::atomic<void (*)()> g_handlers[5];
std::atomic<int> g_listen{-1};
std::atomic<bool> g_stop{false};
std::atomic<uint16_t> g_port{0};
std::thread g_acceptor;
std::mutex g_clientsMutex;
std::vector<std::thread> g_clients;
// A bound on what one client may ask to be copied, so a hostile count allocates nothing large.
constexpr int64_t kMaxCopy = 1 << 20;

std::string hex(const char *data, int64_t n)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size_t(n) * 2);
    for (int64_t i = 0; i < n; ++i) {
        out += digits[(uint8_t(data[i]) >> 4) & 0xF];
        out += digits[uint8_t(data[i]) & 0xF];
    }
    return out;
}

// The rest of the line after `skip` words.
std::string restAfter(const std::string &line, int skip)
{
    size_t at = 0;
    for (int i = 0; i < skip; ++i) {
        at = line.find(' ', at);
        if (at == std::string::npos)
            return std::string();
        ++at;
    }
    return line.substr(at);
}

std::string answer(const std::string &line)
{
    char out[64];
    if (line.rfind("CMD ", 0) == 0) {
        auto fn = reinterpret_cast<CommandFn>(g_handlers[0].load());
        if (!fn)
            return "-1";
        uint32_t id = 0xFFFFFFFF;
        const int rc = fn(&id, restAfter(line, 1).c_str());
        std::snprintf(out, sizeof out, "%d %u", rc, id);
        return out;
    }
    if (line.rfind("READ ", 0) == 0) {
        auto fn = reinterpret_cast<ReadFn>(g_handlers[1].load());
        if (!fn)
            return "-1";
        unsigned long id = 0;
        long long count = 0;
        std::sscanf(line.c_str() + 5, "%lu %lld", &id, &count);
        std::vector<char> buffer(size_t(count > 0 ? std::min<int64_t>(count, kMaxCopy) : 1));
        int64_t copied = 0;
        const int rc = fn(uint32_t(id), buffer.data(), count > 0 ? int64_t(buffer.size()) : count, &copied);
        copied = std::max<int64_t>(0, std::min<int64_t>(copied, int64_t(buffer.size())));
        std::snprintf(out, sizeof out, "%d %lld ", rc, static_cast<long long>(copied));
        return out + hex(buffer.data(), rc == 0 ? copied : 0);
    }
    if (line == "STATUS") {
        auto fn = reinterpret_cast<StatusFn>(g_handlers[2].load());
        if (!fn)
            return "-1";
        std::snprintf(out, sizeof out, "%d", fn());
        return out;
    }
    if (line.rfind("JSON ", 0) == 0) {
        auto fn = reinterpret_cast<JsonInFn>(g_handlers[3].load());
        if (!fn)
            return "-1";
        const unsigned long id = std::strtoul(line.c_str() + 5, nullptr, 10);
        std::snprintf(out, sizeof out, "%d", fn(uint32_t(id), restAfter(line, 2).c_str()));
        return out;
    }
    if (line.rfind("GETJSON ", 0) == 0) {
        auto fn = reinterpret_cast<JsonOutFn>(g_handlers[4].load());
        if (!fn)
            return "-1";
        unsigned long id = 0;
        int type = 0;
        long long size = 0;
        std::sscanf(line.c_str() + 8, "%lu %d %lld", &id, &type, &size);
        std::vector<char> buffer(size_t(size > 0 ? std::min<int64_t>(size, kMaxCopy) : 1));
        int64_t length = 0;
        const int rc = fn(uint32_t(id), type, buffer.data(), size > 0 ? int64_t(buffer.size()) : size, &length);
        length = std::max<int64_t>(0, std::min<int64_t>(length, int64_t(buffer.size())));
        std::snprintf(out, sizeof out, "%d %lld ", rc, static_cast<long long>(length));
        return out + hex(buffer.data(), length);
    }
    return "-2";
}

void serve(int fd)
{
    std::string pending;
    char chunk[4096];
    while (!g_stop) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0)
            continue;
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0)
            break;
        pending.append(chunk, size_t(n));
        size_t end;
        while ((end = pending.find('\n')) != std::string::npos) {
            const std::string reply = answer(pending.substr(0, end)) + "\n";
            pending.erase(0, end + 1);
            if (::send(fd, reply.data(), reply.size(), MSG_NOSIGNAL) < 0)
                break;
        }
        if (pending.size() > (1u << 24))
            break; // a line without end from a hostile client
    }
    ::close(fd);
}

[[maybe_unused]] void acceptLoop(int listener)
{
    while (!g_stop) {
        pollfd p{listener, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0)
            continue;
        const int fd = ::accept(listener, nullptr, nullptr);
        if (fd < 0)
            continue;
        std::lock_guard<std::mutex> lock(g_clientsMutex);
        g_clients.emplace_back(serve, fd);
    }
}

} // namespace

JXRPC_EXPORT bool Start(uint16_t port)
{
#ifdef JXRPC_STANDIN_STARTFALSE
    (void)port;
    return false;
#else
    if (g_listen >= 0)
        return true;
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0)
        return false;
    const int on = 1;
    ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK); // loopback only
    if (::bind(s, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 || ::listen(s, 8) != 0) {
        ::close(s);
        return false;
    }
    socklen_t len = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr *>(&a), &len);
    g_port = ntohs(a.sin_port);
    g_stop = false;
    g_listen = s;
    g_acceptor = std::thread(acceptLoop, s);
    return true;
#endif
}

JXRPC_EXPORT void Close()
{
    g_stop = true;
    if (g_acceptor.joinable())
        g_acceptor.join();
    std::vector<std::thread> clients;
    {
        std::lock_guard<std::mutex> lock(g_clientsMutex);
        clients.swap(g_clients);
    }
    for (std::thread &t : clients)
        t.join();
    if (g_listen >= 0)
        ::close(g_listen.exchange(-1));
}

JXRPC_EXPORT bool IsListening() { return g_listen >= 0; }
JXRPC_EXPORT int GetPort() { return g_port; }
JXRPC_EXPORT int GetError() { return 0; }

#ifndef JXRPC_STANDIN_NOVERSION
JXRPC_EXPORT const char *get_version_string() { return "stand-in 1.0"; }
#endif

#ifndef JXRPC_STANDIN_NOHANDLER
JXRPC_EXPORT void SetHandler(int kind, void (*handler)())
{
    if (kind >= 0 && kind < 5)
        g_handlers[kind] = handler;
}
// How often handlers were registered, for the tests that check a fresh load registers again.
JXRPC_EXPORT int StandInHandlerCount()
{
    int n = 0;
    for (auto &h : g_handlers)
        n += h.load() != nullptr;
    return n;
}
#endif
