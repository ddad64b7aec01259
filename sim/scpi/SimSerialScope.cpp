/*
 * Plays a GW Instek oscilloscope at the far end of a pseudo-terminal. The constructor opens the
 * pair and starts a thread that gathers bytes into messages, logs them, has answer() build the
 * replies and queues these for writing as the line takes them. Setting commands change the stored
 * configuration, so later queries and the accessors report what the driver last set. One mutex
 * covers the log, the canned replies and those changing settings. stop() joins the thread before
 * it closes either end.
 */
#include "sim/scpi/SimSerialScope.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace sim {

namespace {

// Three decimals and no plus sign: 1e-6 becomes "1.000E-06".
std::string GwNumber(double v)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.3E", v);
    return text;
}

bool GwStarts(const std::string &s, const char *prefix) { return s.compare(0, std::strlen(prefix), prefix) == 0; }

// Appends the high byte first, whatever the host's byte order: 0x1234 becomes 0x12, 0x34.
void PutWord(std::string *to, uint16_t v)
{
    to->push_back(char(v >> 8));
    to->push_back(char(v & 0xFF));
}

// The digit after "#" is the length of the count: 8000 bytes give "#48000", 10000 give "#510000".
std::string BlockHeader(size_t bytes)
{
    const std::string count = std::to_string(bytes);
    return "#" + std::to_string(count.size()) + count;
}

} // namespace

SimSerialScope::SimSerialScope(const Config &config) : config_(config)
{
    termios raw{};
    cfmakeraw(&raw);
    char name[256] = {};
    if (::openpty(&master_, &slave_, name, &raw, nullptr) == 0) {
        location_ = name;
        ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    } else {
        // With no pair, location_ stays empty and the thread leaves serve() at once.
        master_ = slave_ = -1;
    }
    thread_ = std::thread([this] { serve(); });
}

SimSerialScope::~SimSerialScope() { stop(); }

void SimSerialScope::stop()
{
    stopping_ = true;
    if (thread_.joinable())
        thread_.join();
    if (master_ >= 0)
        ::close(master_);
    if (slave_ >= 0)
        ::close(slave_);
    master_ = slave_ = -1;
}

std::vector<std::string> SimSerialScope::log() const
{
    std::lock_guard<std::mutex> g(lock_);
    return log_;
}

std::vector<std::string> SimSerialScope::logEndingWith(const std::string &last, int timeoutMs) const
{
    std::unique_lock<std::mutex> g(lock_);
    // Returns the log on a timeout too, so the caller has to check the last entry itself.
    logged_.wait_for(g, std::chrono::milliseconds(timeoutMs), [&] { return !log_.empty() && log_.back() == last; });
    return log_;
}

void SimSerialScope::clearLog()
{
    std::lock_guard<std::mutex> g(lock_);
    log_.clear();
}

void SimSerialScope::setRawReply(const std::string &query, const std::string &bytes)
{
    std::lock_guard<std::mutex> g(lock_);
    raw_[query] = bytes;
}

// Needs no lock, because waveform and points never change after construction. Generated codes wrap
// at 65536; sample 2 of channel 1 is 1010.
std::vector<uint16_t> SimSerialScope::channelWaveform(int c) const
{
    if (c >= 0 && size_t(c) < config_.waveform.size())
        return config_.waveform[size_t(c)];
    std::vector<uint16_t> w(size_t(config_.points > 0 ? config_.points : 0));
    for (size_t k = 0; k < w.size(); ++k)
        w[k] = uint16_t(k * 5 + 1000 * size_t(c));
    return w;
}

// Takes the lock because the driver's ":TIM:SCAL " command rewrites this value on the serving
// thread.
double SimSerialScope::timeScale() const
{
    std::lock_guard<std::mutex> g(lock_);
    return config_.timeScale;
}

long long SimSerialScope::record() const
{
    std::lock_guard<std::mutex> g(lock_);
    return config_.record;
}

// Runs with lock_ held by answer(), so it must not call timeScale() or record(), which would lock
// the same mutex again. For 4000 points the codes take 8000 bytes: families 2 and 3 put "#48000"
// after the text header, the others count their four leading words too and send "#48008".
std::string SimSerialScope::memoryBlock(int channel) const
{
    const std::vector<uint16_t> w = channelWaveform(channel);
    std::string codes;
    for (uint16_t v : w)
        PutWord(&codes, v);
    if (config_.family == 2 || config_.family == 3) {
        char period[32];
        std::snprintf(period, sizeof period, "%.6e", double(config_.samplePeriod));
        return "Memory Length," + std::to_string(w.size()) + ";Trigger Address," + std::to_string(config_.triggerAddress)
               + ";Source,CH" + std::to_string(channel + 1) + ";Sampling Period," + period + ";Waveform Data;\n"
               + BlockHeader(codes.size()) + codes + "\n";
    }
    // The period word and the channel word lead the codes.
    uint32_t bits = 0;
    // Copies the float's bit pattern rather than converting its value; 1.0f would travel as 3F 80
    // 00 00.
    std::memcpy(&bits, &config_.samplePeriod, sizeof bits);
    std::string head;
    PutWord(&head, uint16_t(bits >> 16));
    PutWord(&head, uint16_t(bits & 0xFFFF));
    PutWord(&head, 0);
    PutWord(&head, uint16_t(channel + 1));
    return BlockHeader(head.size() + codes.size()) + head + codes + "\n";
}

std::string SimSerialScope::answer(const std::string &m)
{
    // Called with lock_ held.
    const auto raw = raw_.find(m);
    if (raw != raw_.end())
        return raw->second;
    if (m == "*IDN?" || m == "*idn?")
        return (config_.identification.empty() ? "GW," + config_.model + ",EL000001,V1.00" : config_.identification) + "\n";
    // Finds the channel in ":CHAN2:DISP?" or ":ACQ2:MEM?". In ":ACQ:RECO?" a colon follows instead
    // of a digit, which gives 0.
    const int channel = GwStarts(m, ":CHAN") ? std::atoi(m.c_str() + 5) : GwStarts(m, ":ACQ") ? std::atoi(m.c_str() + 4) : 0;
    if (m.back() != '?') {
        if (GwStarts(m, ":TIM:SCAL "))
            config_.timeScale = std::atof(m.c_str() + 10);
        else if (GwStarts(m, ":ACQ:RECO "))
            config_.record = std::atoll(m.c_str() + 10);
        else if (channel >= 1 && channel <= 31 && m.find(":DISP ") != std::string::npos) {
            // The limit of 31 keeps the shift within the mask. With a mask of 0x3, ":CHAN2:DISP 0"
            // clears bit 1 and leaves 0x1.
            const unsigned bit = 1u << (channel - 1);
            config_.displayMask = std::atoi(m.c_str() + m.find(":DISP ") + 6) ? config_.displayMask | bit
                                                                              : config_.displayMask & ~bit;
        }
        return {};
    }
    if (m == ":TIM:SCAL?")
        return GwNumber(config_.timeScale) + "\n";
    if (m == ":TIM:DEL?")
        return GwNumber(config_.delay) + "\n";
    if (m == ":ACQ:LENG?")
        return std::to_string(config_.points) + "\n";
    // Setting the record length changes this answer only; the blocks keep the size given by
    // points.
    if (m == ":ACQ:RECO?")
        return std::to_string(config_.record) + "\n";
    if (channel >= 1 && GwStarts(m, ":CHAN")) {
        if (m.find(":DISP?") != std::string::npos)
            return channel <= config_.channels && (config_.displayMask >> (channel - 1)) & 1 ? "1\n" : "0\n";
        if (m.find(":SCAL?") != std::string::npos)
            return GwNumber(config_.channelScale) + "\n";
    }
    if (channel >= 1 && GwStarts(m, ":ACQ") && m.find(":MEM?") != std::string::npos)
        return memoryBlock(channel - 1);
    return "0\n";
}

void SimSerialScope::serve()
{
    std::string pending, out;
    while (!stopping_ && master_ >= 0) {
        // Asks for POLLOUT only while output is queued; otherwise a writable line would wake the
        // loop without pause.
        pollfd p{master_, short(POLLIN | (out.empty() ? 0 : POLLOUT)), 0};
        if (::poll(&p, 1, 20) <= 0)
            continue;
        if (p.revents & POLLOUT) {
            // A write may take only part of a long block. The rest stays queued, and new messages
            // are still read meanwhile.
            const ssize_t k = ::write(master_, out.data(), out.size());
            if (k > 0)
                out.erase(0, size_t(k));
        }
        if (!(p.revents & POLLIN))
            continue;
        char buffer[4096];
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n <= 0)
            continue; // the far end is closed between the driver's opens
        pending.append(buffer, size_t(n));
        {
            std::lock_guard<std::mutex> g(lock_);
            for (size_t at; (at = pending.find('\n')) != std::string::npos;) {
                std::string message = pending.substr(0, at);
                pending.erase(0, at + 1);
                // Removed before logging and lookup, so canned replies match without a line end.
                // The empty check comes after it, because answer() reads the last character.
                if (!message.empty() && message.back() == '\r')
                    message.pop_back();
                if (message.empty())
                    continue;
                log_.push_back(message);
                out += answer(message);
            }
        }
        // Wakes logEndingWith() once the whole batch is logged and the lock released.
        logged_.notify_all();
    }
}

} // namespace sim
