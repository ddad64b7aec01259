/*
 * Plays a bench oscilloscope that a driver reaches over a loopback TCP port or a pseudo-terminal.
 * A background thread, started by the constructor, cuts the incoming bytes at newlines, logs each
 * non-empty message and passes it to answer(), which tries the canned replies first and then the
 * configured dialect. Arming commands and status polls move one acquisition state forward, so the
 * order in which a driver polls decides what it reads. One mutex guards the log, the canned
 * replies and that state; the configuration stays fixed after construction. stop() joins the
 * thread before it closes the descriptors.
 */
#include "sim/scpi/SimScpiScope.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace sim {

namespace {

// Prints a sign, six decimals and an exponent: 2e9 becomes "+2.000000E+09".
std::string ScopeNumber(double v)
{
    char text[64];
    std::snprintf(text, sizeof text, "%+.6E", v);
    return text;
}

bool ScopeStarts(const std::string &s, const char *prefix) { return s.compare(0, std::strlen(prefix), prefix) == 0; }

} // namespace

SimScpiScope::SimScpiScope(const Config &config) : config_(config)
{
    if (config_.ptyLine) {
        termios raw{};
        // Raw mode turns off echo and newline translation, so block bytes cross the line
        // unchanged.
        cfmakeraw(&raw);
        char name[256] = {};
        // If no pair can be made, master_ stays -1 and location_ empty; serve() then polls a
        // negative descriptor, which just times out until stop().
        if (::openpty(&master_, &slave_, name, &raw, nullptr) == 0) {
            location_ = name;
            ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
        }
        thread_ = std::thread([this] { serve(); });
        return;
    }
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port is left at zero, so the kernel picks a free one; getsockname() below reads it back
    // for port(). If a step fails, port_ stays 0.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    const int one = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (listener_ >= 0 && ::bind(listener_, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0 && ::listen(listener_, 8) == 0
        && ::getsockname(listener_, reinterpret_cast<sockaddr *>(&a), &len) == 0)
        port_ = ntohs(a.sin_port);
    // The thread starts last, because it uses listener_ without a lock and a caller may read port_
    // as soon as the constructor returns.
    thread_ = std::thread([this] { serve(); });
}

SimScpiScope::~SimScpiScope() { stop(); }

// The flag comes first, since serve() leaves its loop only through it, and the join comes before
// the closes, so that no descriptor goes away while the thread still uses it. A second call, such
// as the destructor's, finds nothing left to join or close.
void SimScpiScope::stop()
{
    stopping_ = true;
    if (thread_.joinable())
        thread_.join();
    if (listener_ >= 0)
        ::close(listener_);
    listener_ = -1;
    if (master_ >= 0)
        ::close(master_);
    if (slave_ >= 0)
        ::close(slave_);
    master_ = slave_ = -1;
}

std::vector<std::string> SimScpiScope::log() const
{
    std::lock_guard<std::mutex> g(lock_);
    return log_;
}

std::vector<std::string> SimScpiScope::logAtLeast(size_t count, int timeoutMs) const
{
    std::unique_lock<std::mutex> g(lock_);
    // The wait releases the lock while it sleeps, which lets serve() append. A timeout is not
    // reported: the caller gets whatever the log holds and has to check its size.
    logged_.wait_for(g, std::chrono::milliseconds(timeoutMs), [&] { return log_.size() >= count; });
    return log_;
}

std::vector<std::string> SimScpiScope::logEndingWith(const std::string &last, int timeoutMs) const
{
    std::unique_lock<std::mutex> g(lock_);
    // Only the newest message is compared. If `last` arrives in the same batch as a later message,
    // the condition does not hold.
    logged_.wait_for(g, std::chrono::milliseconds(timeoutMs), [&] { return !log_.empty() && log_.back() == last; });
    return log_;
}

// Empties the log alone; the acquisition state, the selected source and the canned replies carry
// on.
void SimScpiScope::clearLog()
{
    std::lock_guard<std::mutex> g(lock_);
    log_.clear();
}

// A second call for the same query replaces the first. Empty bytes make the query go unanswered,
// and a canned query no longer moves the acquisition state, because answer() returns before it
// reaches the dialect code.
void SimScpiScope::setRawReply(const std::string &query, const std::string &bytes)
{
    std::lock_guard<std::mutex> g(lock_);
    raw_[query] = bytes;
}

std::vector<unsigned char> SimScpiScope::channelWaveform(int c) const
{
    if (c >= 0 && size_t(c) < config_.waveform.size())
        return config_.waveform[size_t(c)];
    // blockPoints changes the length of the generated data without changing what the points
    // queries report. A negative length becomes an empty waveform.
    const long long n = config_.blockPoints > 0 ? config_.blockPoints : config_.points;
    std::vector<unsigned char> w(size_t(n > 0 ? n : 0));
    // The pattern wraps at 256: sample 100 of channel 1 is 301, stored as 45.
    for (size_t k = 0; k < w.size(); ++k)
        w[k] = static_cast<unsigned char>(k * 3 + size_t(c));
    return w;
}

// Returns the full reply with its line end, or an empty string when nothing is to be sent. The
// message must not be empty, because its last character decides between query and command.
std::string SimScpiScope::answer(const std::string &m)
{
    // Called with lock_ held.
    const auto raw = raw_.find(m);
    if (raw != raw_.end())
        return raw->second;
    if (config_.dialect == Dialect::LeCroy)
        return answerLeCroy(m);
    if (config_.dialect == Dialect::Tektronix)
        return answerTek(m);
    if (config_.dialect != Dialect::Agilent)
        return answerHamegFamily(m);
    if (m == "*idn?" || m == "*IDN?")
        return (config_.identification.empty() ? "AGILENT TECHNOLOGIES," + config_.model + ",MY00000001,06.16.0001"
                                                : config_.identification)
               + "\n";
    // Commands are never answered, known or not; only arming and source selection leave a trace.
    if (m.back() != '?') {
        if (m == ":SINGle")
            acq_ = Acq::Armed;
        else if (ScopeStarts(m, ":WAVeform:SOURce CHAN"))
            source_ = std::atoi(m.c_str() + std::strlen(":WAVeform:SOURce CHAN"));
        return {};
    }
    // Reports the trigger once and consumes it: after ":SINGle" the first poll gives 1 and the
    // next 0. This is the only query here that ends the armed state, so ":OPER:COND?" keeps
    // answering +8 until it has been sent.
    if (m == ":AER?") {
        const bool armed = acq_ == Acq::Armed;
        if (armed)
            acq_ = Acq::Done; // the logic analyser triggers it next
        return armed ? "1\n" : "0\n";
    }
    if (m == ":OPER:COND?")
        return acq_ == Acq::Armed ? "+8\n" : "+0\n";
    if (m == ":OPER:EVENT?")
        return "+0\n";
    // Already 1 while armed; 0 is seen only before the first ":SINGle".
    if (m == "*OPC?")
        return acq_ != Acq::Idle ? "1\n" : "0\n";
    if (ScopeStarts(m, ":Acquire:SRATe") || ScopeStarts(m, ":ACQuire:SRATe"))
        return ScopeNumber(config_.sampleRate) + "\n";
    if (ScopeStarts(m, ":CHANnel") && m.find(":DISPlay?") != std::string::npos) {
        const int c = std::atoi(m.c_str() + 8);
        // Channel 1 is bit 0. With a mask of 0x5, channel 3 shifts it to 1 and is on, while
        // channel 2 shifts it to 2, whose low bit is 0, and is off.
        return c >= 1 && c <= config_.channels && (config_.displayMask >> (c - 1)) & 1 ? "1\n" : "0\n";
    }
    if (ScopeStarts(m, ":CHANnel") && m.find(":SCALe?") != std::string::npos)
        return ScopeNumber(config_.channelScale) + "\n";
    if (ScopeStarts(m, ":CHANnel") && m.find(":PROBe") != std::string::npos)
        return config_.probe + "\n";
    if (m == ":WAVeform:POINts?" || m == ":ACQuire:POINts?" || m == ":ACQuire:POINts:ANALog?")
        return std::to_string(config_.points) + "\n";
    if (m == ":TIMebase:RANGe?" || m == ":TIMebase:SCALe?")
        return ScopeNumber(config_.timebaseRange) + "\n";
    if (m == ":TIMebase:DELay?" || m == ":TIMebase:OFFSet?" || m == ":TIMebase:WINDow:DELay?")
        return ScopeNumber(config_.delay) + "\n";
    if (m == ":WAVeform:YINCrement?")
        return ScopeNumber(config_.yIncrement) + "\n";
    if (m == ":WAVeform:YORigin?")
        return ScopeNumber(config_.yOrigin) + "\n";
    if (m == ":WAVeform:DATA?") {
        // source_ counts from 1 as in the command, channelWaveform() from 0.
        const std::vector<unsigned char> w = channelWaveform(source_ - 1);
        char head[16];
        // The 8 says that eight count digits follow: 1000 bytes give "#800001000". The reader
        // needs that count, because the data may itself contain newline bytes.
        std::snprintf(head, sizeof head, "#8%08zu", w.size());
        return head + std::string(w.begin(), w.end()) + "\n";
    }
    return "+0\n";
}

std::string SimScpiScope::block(int channel) const
{
    const std::vector<unsigned char> w = channelWaveform(channel);
    char head[16];
    std::snprintf(head, sizeof head, "#8%08zu", w.size());
    return head + std::string(w.begin(), w.end()) + "\n";
}

std::string SimScpiScope::answerHamegFamily(const std::string &m)
{
    // Called with lock_ held. For Rohde & Schwarz the model field holds the order number that
    // its identification prints.
    if (m == "*idn?" || m == "*IDN?") {
        if (!config_.identification.empty())
            return config_.identification + "\n";
        return (config_.dialect == Dialect::Hameg ? "HAMEG," + config_.model + ",012345678,05.527"
                                                  : "Rohde&Schwarz,RTx," + config_.model + "/100938,4.70.1.0")
               + "\n";
    }
    // Reads the number after the eight characters of ":CHANnel"; 0 marks a message without a
    // channel.
    const int channel = ScopeStarts(m, ":CHANnel") ? std::atoi(m.c_str() + 8) : 0;
    if (m.back() != '?') {
        if (m == ":SINGle" || m == "RUN")
            acq_ = Acq::Armed;
        return {};
    }
    // The first poll after arming returns armedCondition and ends the armed state, so later polls
    // return doneCondition. With the defaults that is 8, then 0. A scope that was never armed also
    // answers doneCondition.
    if (m == ":STATus:OPERation:CONDition?") {
        const bool armed = acq_ == Acq::Armed;
        if (armed)
            acq_ = Acq::Done; // the logic analyser triggers it next
        return std::to_string(armed ? config_.armedCondition : config_.doneCondition) + "\n";
    }
    if (m == ":STATus:OPERation:EVENt?")
        return "0\n";
    if (m == ":TIMebase:POSition?" || m == ":TIMebase:HORizontal:POSition?")
        return ScopeNumber(config_.delay) + "\n";
    if (m == ":TIMebase:ZOOM:STATe?")
        return config_.zoom ? "1\n" : "0\n";
    if (m == ":TIMebase:RANGe?")
        return ScopeNumber(config_.timebaseRange) + "\n";
    if (m == ":TIMebase:REFerence?")
        return ScopeNumber(config_.reference) + "\n";
    if (m == ":ACQuire:SRATe?")
        return ScopeNumber(config_.sampleRate) + "\n";
    if (m == ":ACQuire:RESolution?")
        return ScopeNumber(1.0 / config_.sampleRate) + "\n";
    if (channel > 0) {
        // The search starts at 1 to pass the leading colon, so ":CHANnel2:DATA?" leaves ":DATA?".
        const std::string word = m.substr(m.find(':', 1));
        if (word == ":STATe?")
            return channel <= config_.channels && (config_.displayMask >> (channel - 1)) & 1 ? "1\n" : "0\n";
        if (word == ":DATA:XINCrement?")
            return ScopeNumber(1.0 / config_.sampleRate) + "\n";
        // Centres the record on time zero: 1000 points at 2e9 samples per second start at -2.5e-7
        // s. The configured delay plays no part.
        if (word == ":DATA:XORigin?")
            return ScopeNumber(-double(config_.points) * 0.5 / config_.sampleRate) + "\n";
        if (word == ":DATA:YINCrement?")
            return ScopeNumber(config_.yIncrement) + "\n";
        if (word == ":DATA:YORigin?")
            return ScopeNumber(config_.yOrigin) + "\n";
        if (word == ":DATA:YRESolution?")
            return "8\n";
        if (word == ":DATA:HEADer?") {
            if (!config_.header.empty())
                return config_.header + "\n";
            return ScopeNumber(-5e-7) + "," + ScopeNumber(5e-7) + "," + std::to_string(config_.points) + ",1\n";
        }
        if (word == ":SCALe?")
            return ScopeNumber(config_.channelScale) + "\n";
        if (word == ":POSition?")
            return ScopeNumber(config_.position) + "\n";
        if (word == ":OFFSet?")
            return ScopeNumber(config_.offset) + "\n";
        if (word == ":DATA?")
            return block(channel - 1);
    }
    // An unknown query still gets a line, so a driver waiting for a reply is not left hanging.
    return "0\n";
}

void SimScpiScope::serve()
{
    const bool line = master_ >= 0;
    int client = line ? master_ : -1;
    // Holds the unfinished tail of a message between reads, since one read may end anywhere.
    std::string pending;
    while (!stopping_) {
        // While a client is connected the listener is not polled, so one connection is served at a
        // time and others wait in the backlog. The 20 ms limit lets an idle loop notice stopping_.
        pollfd p{client >= 0 ? client : listener_, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0)
            continue;
        if (client < 0) {
            client = ::accept(listener_, nullptr, nullptr);
            // Half a message from the previous connection must not be joined to the first one of
            // this one.
            pending.clear();
            continue;
        }
        char buffer[4096];
        const ssize_t n = line ? ::read(client, buffer, sizeof buffer) : ::recv(client, buffer, sizeof buffer, 0);
        // After a hang-up poll() can return at once instead of waiting; the short sleep keeps the
        // loop from spinning.
        if (n <= 0 && line) {
            // The driver's end closed between its opens: the line stays.
            if (!(p.revents & POLLIN) || n == 0 || errno == EIO)
                ::usleep(1000);
            continue;
        }
        if (n <= 0) {
            ::close(client);
            // Back to accepting. The log, the acquisition state and the selected source outlive
            // the connection.
            client = -1;
            continue;
        }
        pending.append(buffer, size_t(n));
        std::string reply;
        {
            // Logging happens before the reply is sent, so a driver that has its answer will find
            // the query in log(). The lock is dropped before sending, so a slow reader does not
            // block the test's calls.
            std::lock_guard<std::mutex> g(lock_);
            // For "A\nB\nC" this handles A and B and leaves C pending. A carriage return is not
            // removed and stays part of the message.
            for (size_t at; (at = pending.find('\n')) != std::string::npos;) {
                const std::string message = pending.substr(0, at);
                pending.erase(0, at + 1);
                if (message.empty())
                    continue;
                log_.push_back(message);
                reply += answer(message);
            }
        }
        logged_.notify_all();
        for (size_t sent = 0; sent < reply.size() && !stopping_;) {
            // MSG_NOSIGNAL turns a send to a closed peer into an error; otherwise SIGPIPE could
            // end the whole process.
            const ssize_t k = line ? ::write(client, reply.data() + sent, reply.size() - sent)
                                   : ::send(client, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
            if (k > 0) {
                sent += size_t(k);
                continue;
            }
            // Only a full pseudo-terminal buffer is worth waiting for. Any other failure drops the
            // rest of the reply.
            if (!line || errno != EAGAIN)
                break;
            pollfd out{client, POLLOUT, 0};
            ::poll(&out, 1, 20);
        }
    }
    // The pseudo-terminal's master end is left for stop() to close.
    if (client >= 0 && !line)
        ::close(client);
}

std::string SimScpiScope::answerLeCroy(const std::string &m)
{
    // Called with lock_ held.
    if (m == "*idn?" || m == "*IDN?")
        return (config_.identification.empty() ? "LECROY," + config_.model + ",LCRY0001,6.0.0" : config_.identification)
               + "\n";
    if (m == "TRIG_MODE SINGLE")
        acq_ = Acq::Armed;
    if (m == "INR?") {
        // Trigger ready once, then a new signal acquired, then nothing new.
        const Acq was = acq_;
        acq_ = was == Acq::Armed ? Acq::Triggered : was == Acq::Triggered ? Acq::Done : was;
        return was == Acq::Armed ? "8192\n" : was == Acq::Triggered ? "1\n" : "0\n";
    }
    if (m == "TRIG_DELAY?")
        return ScopeNumber(config_.delay) + "\n";
    const int channel = m.size() > 2 && m[0] == 'C' ? std::atoi(m.c_str() + 1) : 0;
    // This request ends in a quote, not a question mark, so it has to be caught before the test
    // below treats it as a command.
    if (channel > 0 && m.find(":INSPECT? \"WAVEDESC\"") != std::string::npos)
        return lecroyDescriptor() + "\n";
    // Waveform requests are recognised by their "DAT1" ending and answered although they do not
    // end in a question mark; 1000 bytes are headed "DAT1,#9000001000".
    if (channel <= 0 || m.back() != '?') {
        if (channel > 0 && m.size() > 4 && m.compare(m.size() - 4, 4, "DAT1") == 0) {
            const std::vector<unsigned char> w = channelWaveform(channel - 1);
            char head[24];
            std::snprintf(head, sizeof head, "DAT1,#9%09zu", w.size());
            return head + std::string(w.begin(), w.end()) + "\n";
        }
        return {};
    }
    const std::string word = m.substr(m.find(':'));
    if (word == ":TRACE?")
        return channel <= config_.channels && (config_.displayMask >> (channel - 1)) & 1 ? "ON\n" : "OFF\n";
    if (word == ":Volt_DIV?")
        return ScopeNumber(config_.channelScale) + "\n";
    if (word == ":OFST?")
        return ScopeNumber(config_.offset) + "\n";
    if (word == ":ATTeNuation?")
        return "1\n";
    return "0\n";
}

std::string SimScpiScope::answerTek(const std::string &m)
{
    // Called with lock_ held. Armed -> (ARMED reported) Triggered -> (acquired) Done.
    if (m == "*idn?" || m == "*IDN?")
        return (config_.identification.empty() ? "TEKTRONIX," + config_.model + ",C010001,CF:91.1CT FV:v1.00"
                                                : config_.identification)
               + "\n";
    const int channel = ScopeStarts(m, "CH") ? std::atoi(m.c_str() + 2) : 0;
    const size_t word = m.find(':');
    if (m.back() != '?') {
        if (m.find("STATE RUN") != std::string::npos) {
            acq_ = Acq::Armed;
            statePolls_ = 0;
        } else if (ScopeStarts(m, "DATA:SOURCE CH") || ScopeStarts(m, "DATA:SOUrCe CH")) {
            // Both accepted spellings have the same length, so one offset serves for either.
            source_ = std::atoi(m.c_str() + std::strlen("DATA:SOURCE CH"));
        }
        return {};
    }
    if (m == "TRIGGER:STATE?") {
        // The count advances only while armed. With armedAfterPolls at 2 the polls read AUTO,
        // AUTO, ARMED, then READY; with 0 the first poll already reads ARMED.
        if (acq_ == Acq::Armed && statePolls_++ >= config_.armedAfterPolls) {
            acq_ = Acq::Triggered;
            return "ARMED\n";
        }
        return acq_ == Acq::Armed ? "AUTO\n" : acq_ == Acq::Triggered ? "READY\n" : acq_ == Acq::Done ? "SAVE\n" : "AUTO\n";
    }
    if (m == "BUSY?")
        return acq_ == Acq::Triggered ? "1\n" : "0\n";
    // Completes the acquisition only after "TRIGGER:STATE?" has reported ARMED; until then it
    // keeps answering 1. The poll that completes it already answers 0.
    if (m == "ACQUIRE:STATE?") {
        // The logic analyser drives the trigger input once the scope waits for it.
        if (acq_ == Acq::Triggered)
            acq_ = Acq::Done;
        return acq_ == Acq::Done || acq_ == Acq::Idle ? "0\n" : "1\n";
    }
    if (m == "HORIZONTAL:RECORDLENGTH?")
        return std::to_string(config_.points) + "\n";
    if (m == "HORIZONTAL:SAMPLERATE?" || m == "HORIZONTAL:MAIN:SAMPLERATE?")
        return ScopeNumber(config_.sampleRate) + "\n";
    if (m == "WFMPRE:XINCR?" || m == "WFMOutpre:XINcr?")
        return ScopeNumber(1.0 / config_.sampleRate) + "\n";
    if (m == "WFMPRE:YOFF?" || m == "WFMOUTPRE:YOFF?")
        return ScopeNumber(config_.yOrigin) + "\n";
    if (m == "WFMPRE:YMULT?" || m == "WFMOutpre:YMULT?")
        return ScopeNumber(config_.yIncrement) + "\n";
    if (m == "HORIZONTAL:DELAY:STATE?" || m == "HORIZONTAL:DELAY:MODE?")
        return config_.zoom ? "1\n" : "0\n";
    if (m == "HOR:DEL:TIM?" || m == "HORIZONTAL:DELAY:TIME?" || m == "HORIZONTAL:POSITION?")
        return ScopeNumber(config_.delay) + "\n";
    if (m == "HOR:TRIG:POS?")
        return ScopeNumber(config_.reference) + "\n";
    if (m == "HOR:SCA?" || m == "HORIZONTAL:SCALE?" || m == "HORIZONTAL:MAIN:SCALE?")
        return ScopeNumber(config_.timebaseRange / 10.0) + "\n";
    if (m == "CURVE?") {
        std::vector<unsigned char> w = channelWaveform(source_ - 1);
        // The extra byte continues the generated pattern, even after a configured waveform, and is
        // counted in the header: 1000 points become 1001.
        if (config_.serialLink)
            w.push_back(static_cast<unsigned char>(w.size() * 3 + size_t(source_ - 1)));
        char head[16];
        std::snprintf(head, sizeof head, "#8%08zu", w.size());
        return head + std::string(w.begin(), w.end()) + "\n";
    }
    if (ScopeStarts(m, "SELECT:CH") || ScopeStarts(m, "SELect:CH")) {
        const int c = std::atoi(m.c_str() + 9);
        return c >= 1 && c <= config_.channels && (config_.displayMask >> (c - 1)) & 1 ? "1\n" : "0\n";
    }
    if (channel > 0 && word != std::string::npos) {
        const std::string w = m.substr(word);
        if (w == ":OFFSet?" || w == ":OFFS?")
            return ScopeNumber(config_.offset) + "\n";
        if (w == ":POSition?")
            return ScopeNumber(config_.position) + "\n";
        if (w == ":SCAL?")
            return ScopeNumber(config_.channelScale) + "\n";
        if (w == ":PRObe?")
            return config_.probe + "\n";
        // The gain is the inverse of the probe factor: "10" gives +1.000000E-01.
        if (w == ":PROBE:GAIN?")
            return ScopeNumber(1.0 / std::atof(config_.probe.c_str())) + "\n";
        if (w == ":LABel?" || w == ":LABel:NAMe?")
            return "\"CH" + std::to_string(channel) + "\"\n";
    }
    return "0\n";
}

// A configured descriptor is returned untouched, so it must bring its own quotes. The built one
// separates its lines by carriage returns, keeping the newline for the end of the reply, and gives
// the delay with its sign reversed.
std::string SimScpiScope::lecroyDescriptor() const
{
    if (!config_.descriptor.empty())
        return config_.descriptor;
    return "\"DESCRIPTOR_NAME    : WAVEDESC\rPNTS_PER_SCREEN    : " + std::to_string(config_.points)
           + "\rVERTICAL_GAIN      : " + ScopeNumber(config_.yIncrement) + "\rVERTICAL_OFFSET    : "
           + ScopeNumber(config_.yOrigin) + "\rHORIZ_INTERVAL     : " + ScopeNumber(1.0 / config_.sampleRate)
           + "\rHORIZ_OFFSET       : " + ScopeNumber(-config_.delay) + "\r\"";
}

} // namespace sim
