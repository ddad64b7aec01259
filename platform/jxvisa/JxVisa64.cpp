// The remote frames of the oscilloscope program's server: a magic word and a frame type (8 bytes
// each, big-endian), then for a text frame a 4-byte byte count and UTF-16BE text (0xFFFFFFFF: no
// text), for a data frame an 8-byte count and the bytes; every answer ends with a result frame
// carrying an 8-byte result.
#include "platform/jxvisa/jxvisa.h"

#include "platform/os/RuntimeFolder.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

namespace {

constexpr int64_t kMagic = 0x05C74829;
constexpr int64_t kTextFrame = 0x3E27;
constexpr int64_t kDataFrame = 0x9497;
constexpr int64_t kResultFrame = 0x03B4C96E;
// A bound against a server that never answers, not an expectation of its speed: the program
// answers a waveform read of its deepest memory well within it.
constexpr int kAnswerTimeoutMs = 60000;
constexpr int kAppType = 101;
const char kDefaultServer[] = "Mirel_ZD5T";

enum Error : int {
    kNoError = 0,
    kNoServer = 1,
    kNotOpen = 2,
    kSendFailed = 3,
    kBadAnswer = 4,
    kNoAnswer = 5,
    kForeignServer = 6,
};

std::mutex g_lock;
int g_socket = -1;
int g_error = 0;
std::string g_reply;
bool g_pending = false;
bool g_text = false;

void PutBig(std::string *to, uint64_t v, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        to->push_back(char((v >> (8 * i)) & 0xFF));
}

uint64_t GetBig(const unsigned char *p, int bytes)
{
    uint64_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v = v << 8 | p[i];
    return v;
}

// Exactly n bytes, or false when the server went away or took too long.
bool ReadExactly(void *to, size_t n)
{
    auto *p = static_cast<char *>(to);
    while (n > 0) {
        pollfd f{g_socket, POLLIN, 0};
        if (::poll(&f, 1, kAnswerTimeoutMs) <= 0)
            return false;
        const ssize_t k = ::recv(g_socket, p, n, 0);
        if (k <= 0)
            return false;
        p += k;
        n -= size_t(k);
    }
    return true;
}

std::string Utf16ToUtf8(const std::string &bytes)
{
    std::string out;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const unsigned u = unsigned(uint8_t(bytes[i])) << 8 | uint8_t(bytes[i + 1]);
        if (u < 0x80) {
            out.push_back(char(u));
        } else if (u < 0x800) {
            out.push_back(char(0xC0 | (u >> 6)));
            out.push_back(char(0x80 | (u & 0x3F)));
        } else {
            out.push_back(char(0xE0 | (u >> 12)));
            out.push_back(char(0x80 | ((u >> 6) & 0x3F)));
            out.push_back(char(0x80 | (u & 0x3F)));
        }
    }
    return out;
}

void Disconnect()
{
    if (g_socket >= 0)
        ::close(g_socket);
    g_socket = -1;
    g_pending = false;
}

} // namespace

int viSelectAppType(int type) { return type == kAppType ? 1 : 0; }

int viOpenRM(intptr_t)
{
    std::lock_guard<std::mutex> g(g_lock);
    Disconnect();
    const char *name = std::getenv("JX_VISA_SERVER");
    std::string path = name && *name ? name : kDefaultServer;
    if (path[0] != '/') {
        // Where the program puts its socket; a look-up makes no folder.
        const std::string folder = jxos::UserRuntimeFolder(false);
        if (folder.empty()) {
            g_error = kNoServer;
            return 0;
        }
        path = folder + "/" + path;
    }
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    if (path.size() >= sizeof a.sun_path) {
        g_error = kNoServer;
        return 0;
    }
    std::memcpy(a.sun_path, path.c_str(), path.size() + 1);
    g_socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (g_socket < 0 || ::connect(g_socket, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0) {
        Disconnect();
        g_error = kNoServer;
        return 0;
    }
    // Only a server of this user is the user's oscilloscope: another user's would be sent the
    // commands and have its answers taken for the instrument's.
    ucred peer{};
    socklen_t size = sizeof peer;
    if (::getsockopt(g_socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || size != sizeof peer
        || peer.uid != ::geteuid()) {
        Disconnect();
        g_error = kForeignServer;
        return 0;
    }
    g_error = kNoError;
    return 1;
}

int viCloseRM()
{
    std::lock_guard<std::mutex> g(g_lock);
    Disconnect();
    return 1;
}

int viErrCode()
{
    std::lock_guard<std::mutex> g(g_lock);
    return g_error;
}

// Sends the command and waits for its answer, which the next read takes.
int viWrite(const char *command)
{
    std::lock_guard<std::mutex> g(g_lock);
    if (g_socket < 0 || !command) {
        g_error = kNotOpen;
        return 0;
    }
    g_pending = false;
    std::string frame;
    PutBig(&frame, kMagic, 8);
    PutBig(&frame, kTextFrame, 8);
    const size_t n = std::strlen(command);
    PutBig(&frame, 2 * n, 4);
    for (size_t i = 0; i < n; ++i) {
        frame.push_back(0);
        frame.push_back(command[i]);
    }
    for (size_t sent = 0; sent < frame.size();) {
        const ssize_t k = ::send(g_socket, frame.data() + sent, frame.size() - sent, MSG_NOSIGNAL);
        if (k <= 0) {
            Disconnect();
            g_error = kSendFailed;
            return 0;
        }
        sent += size_t(k);
    }
    for (;;) {
        unsigned char head[16];
        if (!ReadExactly(head, sizeof head) || int64_t(GetBig(head, 8)) != kMagic) {
            Disconnect();
            g_error = kBadAnswer;
            return 0;
        }
        const int64_t type = int64_t(GetBig(head + 8, 8));
        if (type == kResultFrame) {
            unsigned char rest[8];
            if (!ReadExactly(rest, sizeof rest)) {
                Disconnect();
                g_error = kBadAnswer;
                return 0;
            }
            return 1;
        }
        const int width = type == kTextFrame ? 4 : 8;
        unsigned char count[8];
        if ((type != kTextFrame && type != kDataFrame) || !ReadExactly(count, size_t(width))) {
            Disconnect();
            g_error = kBadAnswer;
            return 0;
        }
        const uint64_t size = GetBig(count, width);
        if (type == kTextFrame && size == 0xFFFFFFFFu) {
            g_reply.clear();
        } else {
            if (size > (1u << 30)) {
                Disconnect();
                g_error = kBadAnswer;
                return 0;
            }
            std::string bytes(size, '\0');
            if (!ReadExactly(&bytes[0], size)) {
                Disconnect();
                g_error = kBadAnswer;
                return 0;
            }
            g_reply = type == kTextFrame ? Utf16ToUtf8(bytes) : bytes;
        }
        g_text = type == kTextFrame;
        g_pending = true;
    }
}

// The answer of the last command, at most size bytes; a text arrives NUL-terminated.
int viRead(char *buffer, int size)
{
    std::lock_guard<std::mutex> g(g_lock);
    if (!g_pending || !buffer || size <= 0) {
        g_error = kNoAnswer;
        return 0;
    }
    g_pending = false;
    size_t n = std::min(g_reply.size(), size_t(size));
    if (g_text && n == size_t(size))
        --n;
    std::memcpy(buffer, g_reply.data(), n);
    if (g_text)
        buffer[n] = 0;
    return 1;
}
