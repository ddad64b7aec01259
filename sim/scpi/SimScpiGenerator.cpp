/*
 * Serves one TCP client at a time on loopback from a background thread, appending all it receives
 * to a buffer and answering identity queries found there. Callers on other threads copy that
 * buffer under the same lock, or wait on a condition variable until it is long enough.
 */
#include "sim/scpi/SimScpiGenerator.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace sim {

namespace {
const char kIdentity[] = "SIM,AFG-2CH,0001,1.0\n";
}

SimScpiGenerator::SimScpiGenerator()
{
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    socklen_t len = sizeof a;
    // Binding to port 0 lets the system pick a free one, which getsockname then reports. If any
    // step fails, port_ stays 0.
    if (listener_ >= 0 && ::bind(listener_, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0 && ::listen(listener_, 4) == 0
        && ::getsockname(listener_, reinterpret_cast<sockaddr *>(&a), &len) == 0)
        port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { serve(); });
}

SimScpiGenerator::~SimScpiGenerator()
{
    // The poll timeout lets the thread see the flag within about 20 ms when idle. It is joined
    // before the listener it uses is closed.
    stopping_ = true;
    thread_.join();
    if (listener_ >= 0)
        ::close(listener_);
}

std::string SimScpiGenerator::resource() const
{
    return "TCPIP0::127.0.0.1::" + std::to_string(port_) + "::SOCKET";
}

std::string SimScpiGenerator::received() const
{
    std::lock_guard<std::mutex> g(lock_);
    return received_;
}

std::string SimScpiGenerator::receivedAtLeast(size_t bytes, int timeoutMs) const
{
    std::unique_lock<std::mutex> g(lock_);
    // On a timeout the caller gets whatever has arrived, possibly less than asked.
    arrived_.wait_for(g, std::chrono::milliseconds(timeoutMs), [&] { return received_.size() >= bytes; });
    return received_;
}

void SimScpiGenerator::serve()
{
    int client = -1;
    size_t answered = 0;   // bytes of received_ already searched for queries
    while (!stopping_) {
        // While a client is connected the listener is not polled, so further connections wait in
        // the backlog.
        pollfd p{client >= 0 ? client : listener_, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0)
            continue;
        if (client < 0) {
            client = ::accept(listener_, nullptr, nullptr);
            if (client >= 0)
                ++connections_;
            continue;
        }
        char buffer[4096];
        const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) {
            ::close(client);
            client = -1;
            continue;
        }
        std::string reply;
        {
            std::lock_guard<std::mutex> g(lock_);
            received_.append(buffer, size_t(n));
            // Searching the whole record from `answered` finds a query split over two reads, such
            // as "*id" then "n?", and moving past its five characters keeps it from being answered
            // twice.
            for (size_t at; (at = received_.find("*idn?", answered)) != std::string::npos;) {
                reply += kIdentity;
                answered = at + 5;
            }
        }
        arrived_.notify_all();
        if (!reply.empty())
            ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
    }
    if (client >= 0)
        ::close(client);
}

} // namespace sim
