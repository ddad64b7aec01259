// A simulated two-channel SCPI function generator on loopback: a raw TCP socket server (the
// "TCPIP::127.0.0.1::port::SOCKET" resource) that answers "*idn?" and records every byte it
// receives, so that tests compare the command blocks a client sent.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace sim {

class SimScpiGenerator
{
public:
    SimScpiGenerator();   // listening at once on a free loopback port
    ~SimScpiGenerator();
    SimScpiGenerator(const SimScpiGenerator &) = delete;
    SimScpiGenerator &operator=(const SimScpiGenerator &) = delete;

    int port() const { return port_; }
    std::string resource() const;   // "TCPIP0::127.0.0.1::<port>::SOCKET"
    // Everything received so far, over all connections, in order.
    std::string received() const;
    // What was received once at least `bytes` arrived, or after `timeoutMs` (the server's
    // thread reads what the client's writes put on the wire).
    std::string receivedAtLeast(size_t bytes, int timeoutMs = 120000) const;
    int connections() const { return connections_.load(); }

private:
    void serve();
    int listener_ = -1;
    int port_ = 0;
    std::atomic<int> connections_{0};
    std::atomic<bool> stopping_{false};
    mutable std::mutex lock_;
    mutable std::condition_variable arrived_;
    std::string received_;
    std::thread thread_;
};

} // namespace sim
