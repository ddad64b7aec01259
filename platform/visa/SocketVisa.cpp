// Our own VISA transport: every instrument session is one TCP connection to the instrument's raw
// SCPI socket, or a character device: the kernel's usbtmc device of a USB instrument, or a serial
// port. Replies are framed as response messages (VisaResponseFramer): a read ends at END
// (VI_SUCCESS) or at the count asked for (VI_SUCCESS_MAX_CNT); the rest of a message stays for
// the next read, and a new command drops what is left of an unread reply, as the instrument
// itself clears its output queue on a new command. Reads wait at most the session's time-out.
// A serial resource "ASRL<n>::INSTR" that no test registered is the n-th port of the program's
// serial-port list, opened raw at 9600 baud, 8 data bits, no parity, 1 stop bit.
#include "platform/visa/VisaApi.h"

#include "platform/serial/SerialLink.h"
#include "platform/visa/UsbTmcDevices.h"
#include "platform/visa/VisaResponseFramer.h"

#include <QLibrary>
#include <QRegularExpression>
#include <QString>

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <linux/usb/tmc.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

namespace jxvisa {

namespace {

constexpr int kDefaultTimeoutMs = 2000;
constexpr int kConnectTimeoutMs = 2000;
// 65536 bytes per receive call; a longer reply takes several.
constexpr size_t kReceiveChunk = 1 << 16;

// State of one instrument session. The bytes of rx from rxAt on are received but not yet read;
// rxAt equal to rx.size() means nothing is left. The fields have no lock of their own, so calls on
// one session must not overlap.
struct Instrument
{
    int fd = -1;
    int timeoutMs = kDefaultTimeoutMs;
    std::vector<uint8_t> rx; // received, not yet handed out
    size_t rxAt = 0;
    VisaResponseFramer framer;
    bool discardRest = false; // a command followed a partly read reply
    bool endAsNewline = false; // INSTR sessions: a message's END goes on the wire as a newline
    bool device = false;       // a character device (usbtmc, serial line), not a socket
    // The usbtmc driver times its own transfers and never reports a reply as ready to poll():
    // its reads block up to the driver's time-out. A device that refuses the time-out (a test's
    // terminal) is polled as a socket is.
    bool driverTimed = false;
    // Runs when the last shared_ptr goes, which is later than close() if another call still holds
    // the session.
    ~Instrument()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

struct FindList
{
    std::vector<std::string> names;
    // Starts at 1 because findRsrc() itself hands out names[0].
    size_t next = 1;
};

// All tables of the transport, guarded by one lock. Sessions, resource managers and find lists
// draw their ids from the same counter, so close() can take any of them by number alone.
struct Sessions
{
    std::mutex lock;
    std::map<ViSession, std::shared_ptr<Instrument>> open; // a resource manager holds none
    std::map<ViSession, std::vector<ViSession>> children;  // resource manager -> its instruments
    std::map<ViFindList, FindList> finds;
    std::vector<std::pair<std::string, int>> resources; // name -> loopback port, in registration order
    VisaConnectHook hook;
    ViSession next = 1;
};
Sessions &sessions()
{
    // A local static is built on the first call, safely even when threads race for it.
    static Sessions s;
    return s;
}

std::string upper(std::string s)
{
    // The cast matters: toupper() is undefined for negative char values.
    for (char &c : s)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Returns a counted reference, so the descriptor stays open for the running call even if the
// session is closed meanwhile. Null for an unknown id and for a resource manager.
std::shared_ptr<Instrument> instrumentOf(ViSession vi)
{
    Sessions &s = sessions();
    std::lock_guard<std::mutex> g(s.lock);
    const auto it = s.open.find(vi);
    return it == s.open.end() ? nullptr : it->second;
}

// A manager is an id that is present in the table with a null instrument.
bool isManager(ViSession vi)
{
    Sessions &s = sessions();
    std::lock_guard<std::mutex> g(s.lock);
    const auto it = s.open.find(vi);
    return it != s.open.end() && !it->second;
}

// Opens a TCP connection over IPv4 to the first address found and returns a non-blocking
// descriptor, or -1. The hook can refuse the connection before any network call is made.
int connectTo(const std::string &host, int port)
{
    VisaConnectHook hook;
    {
        Sessions &s = sessions();
        std::lock_guard<std::mutex> g(s.lock);
        // Copied so that it runs without the lock; a hook that registers a resource would
        // otherwise deadlock.
        hook = s.hook;
    }
    if (hook && !hook(host, port))
        return -1;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found)
        return -1;
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        ::freeaddrinfo(found);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    int rc = ::connect(fd, found->ai_addr, found->ai_addrlen);
    ::freeaddrinfo(found);
    if (rc != 0 && errno == EINPROGRESS) {
        // The connect goes on in the background; the socket turns writable when it has succeeded
        // or failed, so SO_ERROR has to tell which.
        pollfd p{fd, POLLOUT, 0};
        int err = 0;
        socklen_t len = sizeof err;
        rc = ::poll(&p, 1, kConnectTimeoutMs) == 1 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0
                 ? 0
                 : -1;
    }
    if (rc != 0) {
        ::close(fd);
        return -1;
    }
    // Commands are short; without this they could be held back until earlier data is acknowledged.
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    // Stays non-blocking: receiveMore() and write() wait in poll() to keep to their deadlines.
    return fd;
}

ViStatus openDefaultRM(ViSession *rm)
{
    if (!rm)
        return kErrorInvalidObject;
    Sessions &s = sessions();
    std::lock_guard<std::mutex> g(s.lock);
    *rm = s.next++;
    s.open.emplace(*rm, nullptr);
    return kSuccess;
}

// Searches the registered names first, then the usbtmc devices, and stores the result for
// findNext(). TCP/IP and serial names are not searched unless registered, though open() accepts
// them.
ViStatus findRsrc(ViSession rm, const char *expr, ViFindList *list, ViUInt32 *count, char *desc)
{
    if (list)
        *list = 0;
    if (count)
        *count = 0;
    if (desc)
        desc[0] = 0;
    if (!expr || !isManager(rm))
        return kErrorInvalidObject;
    FindList found;
    // The session lock is not held yet, since this call takes it itself and the mutex is not
    // recursive.
    for (const std::string &name : RegisteredVisaResources())
        if (VisaExpressionMatches(expr, name.c_str()))
            found.names.push_back(name);
    for (const UsbTmcDevice &device : ListUsbTmcDevices())
        if (VisaExpressionMatches(expr, device.resource.c_str()))
            found.names.push_back(device.resource);
    if (found.names.empty())
        return kErrorResourceNotFound;
    if (desc) {
        // strncpy() pads with zeros, so the caller's buffer must hold the full 256 bytes.
        std::strncpy(desc, found.names[0].c_str(), 255);
        desc[255] = 0;
    }
    if (count)
        *count = ViUInt32(found.names.size());
    Sessions &s = sessions();
    std::lock_guard<std::mutex> g(s.lock);
    const ViFindList id = s.next++;
    s.finds.emplace(id, std::move(found));
    // A null entry under the list's id lets close() accept the list like a session.
    s.open.emplace(id, nullptr);
    if (list)
        *list = id;
    return kSuccess;
}

// With three names found, findRsrc() gives the first, two calls here give the others, and the next
// call returns kErrorResourceNotFound.
ViStatus findNext(ViFindList list, char *desc)
{
    if (desc)
        desc[0] = 0;
    Sessions &s = sessions();
    std::lock_guard<std::mutex> g(s.lock);
    const auto it = s.finds.find(list);
    if (it == s.finds.end())
        return kErrorInvalidObject;
    if (it->second.next >= it->second.names.size())
        return kErrorResourceNotFound;
    if (desc) {
        std::strncpy(desc, it->second.names[it->second.next].c_str(), 255);
        desc[255] = 0;
    }
    ++it->second.next;
    return kSuccess;
}

// host and port of a resource name, or false when the name is not one we reach.
bool resolveResource(const std::string &resource, std::string *host, int *port, bool *instr)
{
    *instr = upper(resource).size() >= 7 && upper(resource).compare(upper(resource).size() - 7, 7, "::INSTR") == 0;
    {
        // Registered names win over the forms below, so a test can redirect even a real-looking
        // TCPIP or ASRL name to a loopback port.
        Sessions &s = sessions();
        std::lock_guard<std::mutex> g(s.lock);
        for (const auto &r : s.resources)
            if (upper(r.first) == upper(resource)) {
                *host = "127.0.0.1";
                *port = r.second;
                return true;
            }
    }
    // TCPIP0::scope::5025::SOCKET gives host scope and port 5025.
    static const QRegularExpression socketForm(QStringLiteral("^TCPIP\\d*::([^:]+)::(\\d+)::SOCKET$"),
                                               QRegularExpression::CaseInsensitiveOption);
    // This form names no port, so the raw SCPI port is used; an optional inst part is accepted but
    // has no effect.
    static const QRegularExpression instrForm(QStringLiteral("^TCPIP\\d*::([^:]+)(::inst\\d+)?::INSTR$"),
                                              QRegularExpression::CaseInsensitiveOption);
    const QString text = QString::fromLatin1(resource.c_str());
    auto m = socketForm.match(text);
    if (m.hasMatch()) {
        *host = m.captured(1).toStdString();
        *port = m.captured(2).toInt();
        // A number too large for int converts to 0 and is refused here as well.
        return *port > 0 && *port <= 65535;
    }
    m = instrForm.match(text);
    if (m.hasMatch()) {
        *host = m.captured(1).toStdString();
        *port = kRawScpiPort;
        return true;
    }
    return false;
}

// Records the session under its manager too, so that closing the manager finds it.
ViSession addSession(ViSession rm, std::shared_ptr<Instrument> instrument)
{
    Sessions &s = sessions();
    std::lock_guard<std::mutex> g(s.lock);
    const ViSession vi = s.next++;
    s.open.emplace(vi, std::move(instrument));
    s.children[rm].push_back(vi);
    return vi;
}

bool setDriverTimeout(int fd, int timeoutMs)
{
    // A time-out of 0 is passed on as 1 ms.
    __u32 ms = __u32(std::max(timeoutMs, 1));
    return ::ioctl(fd, USBTMC_IOCTL_SET_TIMEOUT, &ms) == 0;
}

// Opens a character device by path. O_NOCTTY keeps a terminal from becoming the controlling
// terminal of the process.
ViStatus openDevice(ViSession rm, const std::string &path, ViSession *vi)
{
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return kErrorResourceNotFound;
    auto instrument = std::make_shared<Instrument>();
    instrument->fd = fd;
    instrument->device = true;
    instrument->endAsNewline = true;
    // Whether the driver accepts a time-out decides the waiting: if it does, reads block in the
    // driver; if not, the descriptor becomes non-blocking and poll() does the waiting.
    instrument->driverTimed = setDriverTimeout(fd, instrument->timeoutMs);
    if (!instrument->driverTimed)
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    *vi = addSession(rm, std::move(instrument));
    return kSuccess;
}

// The serial port of "ASRL<n>::INSTR" opened raw, or -1; -2 when the name is no such resource.
int openSerialResource(const char *resource)
{
    static const QRegularExpression serialForm(QStringLiteral("^ASRL(\\d+)::INSTR$"), QRegularExpression::CaseInsensitiveOption);
    const auto m = serialForm.match(QString::fromLatin1(resource));
    // Kept apart from -1 so that open() can tell a name of another form from a port that failed to
    // open.
    if (!m.hasMatch())
        return -2;
    const QString location = jxserial::SerialPortLocation(m.captured(1).toInt());
    if (location.isEmpty())
        return -1;
    // O_NONBLOCK also keeps open() from waiting for a carrier signal.
    const int fd = ::open(location.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    termios t{};
    if (::tcgetattr(fd, &t) != 0) {
        ::close(fd);
        return -1;
    }
    // Raw mode also sets 8 data bits and turns off echo, line editing and newline translation,
    // which would alter the replies.
    cfmakeraw(&t);
    // CLOCAL ignores the modem control lines, so a cable without them works; CREAD enables the
    // receiver.
    t.c_cflag |= CLOCAL | CREAD;
    t.c_cflag &= ~(CSTOPB | PARENB | CRTSCTS);
    cfsetispeed(&t, B9600);
    cfsetospeed(&t, B9600);
    if (::tcsetattr(fd, TCSANOW, &t) != 0) {
        ::close(fd);
        return -1;
    }
    ::tcflush(fd, TCIOFLUSH);
    return fd;
}

// Tries the name as a registered or TCP/IP resource, then as a usbtmc device, then as a serial
// port. The two unnamed arguments, access mode and open time-out, have no effect; a connection
// attempt waits up to kConnectTimeoutMs.
ViStatus open(ViSession rm, const char *resource, ViUInt32, ViUInt32, ViSession *vi)
{
    if (!vi || !resource)
        return kErrorInvalidObject;
    *vi = 0;
    if (!isManager(rm))
        return kErrorInvalidObject;
    std::string host;
    int port = 0;
    bool instr = false;
    if (!resolveResource(resource, &host, &port, &instr)) {
        // The resource table and the TCP/IP forms first, as the search lists them.
        for (const UsbTmcDevice &device : ListUsbTmcDevices())
            if (upper(device.resource) == upper(resource))
                return openDevice(rm, device.path, vi);
        const int serial = openSerialResource(resource);
        // A name with "::" in it has the shape of a resource, so it counts as not found; plain
        // text such as scope is an invalid name.
        if (serial == -2)
            return std::strstr(resource, "::") ? kErrorResourceNotFound : kErrorInvalidResourceName;
        if (serial < 0)
            return kErrorResourceNotFound;
        auto line = std::make_shared<Instrument>();
        line->fd = serial;
        line->endAsNewline = true;
        line->device = true;
        *vi = addSession(rm, std::move(line));
        return kSuccess;
    }
    const int fd = connectTo(host, port);
    if (fd < 0)
        return kErrorResourceNotFound;
    auto instrument = std::make_shared<Instrument>();
    instrument->fd = fd;
    // Only INSTR names get the added newline; a SOCKET session sends the caller's bytes unchanged.
    instrument->endAsNewline = instr;
    *vi = addSession(rm, std::move(instrument));
    return kSuccess;
}

// Closes an instrument, a find list or a resource manager. The descriptor is closed by the
// Instrument destructor, not here.
ViStatus close(ViSession vi)
{
    Sessions &s = sessions();
    std::lock_guard<std::mutex> g(s.lock);
    if (!s.open.erase(vi))
        return kErrorInvalidObject;
    // Does nothing unless the id was a find list.
    s.finds.erase(vi);
    // Closing a resource manager closes every session it opened.
    const auto kids = s.children.find(vi);
    if (kids != s.children.end()) {
        // An instrument closed earlier is still listed here; erasing its id a second time does
        // nothing.
        for (ViSession child : kids->second)
            s.open.erase(child);
        s.children.erase(kids);
    }
    return kSuccess;
}

ViStatus setAttribute(ViSession vi, ViAttr attribute, ViAttrState value)
{
    const auto in = instrumentOf(vi);
    if (!in)
        return kErrorInvalidObject;
    if (attribute != kAttrTimeoutValue)
        return kErrorUnsupportedAttribute;
    // Clamped to fit int: the all-ones value for an infinite wait becomes 2147483647 ms, about
    // 24.8 days.
    in->timeoutMs = int(std::min<ViAttrState>(value, 0x7FFFFFFF));
    // The driver keeps its own time-out; without this call its blocking reads would go on using
    // the old one.
    if (in->driverTimed)
        setDriverTimeout(in->fd, in->timeoutMs);
    return kSuccess;
}

ViStatus getAttribute(ViSession vi, ViAttr attribute, void *value)
{
    const auto in = instrumentOf(vi);
    if (!in || !value)
        return kErrorInvalidObject;
    if (attribute != kAttrTimeoutValue)
        return kErrorUnsupportedAttribute;
    const ViUInt32 ms = ViUInt32(in->timeoutMs);
    // The value is written as four bytes with memcpy(), so the caller's pointer needs no
    // particular alignment.
    std::memcpy(value, &ms, sizeof ms);
    return kSuccess;
}

// More bytes from the instrument into rx, waiting until the deadline.
bool receiveMore(Instrument &in, std::chrono::steady_clock::time_point deadline)
{
    // Space is reclaimed only when every byte has been read; otherwise new bytes go behind the
    // unread ones.
    if (in.rxAt == in.rx.size()) {
        in.rx.clear();
        in.rxAt = 0;
    }
    for (;;) {
        // Worked out anew on each pass, so interrupted or empty reads cannot stretch the wait.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (in.driverTimed) {
            if (left <= 0)
                return false;
        } else {
            pollfd p{in.fd, POLLIN, 0};
            // A passed deadline still polls once with 0 ms, so data that has already arrived is
            // taken even with a zero time-out.
            const int ready = ::poll(&p, 1, int(std::max<long long>(left, 0)));
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready <= 0)
                return false;
        }
        const size_t old = in.rx.size();
        in.rx.resize(old + kReceiveChunk);
        // recv() works on sockets only, so devices need read().
        const ssize_t n = in.device ? ::read(in.fd, in.rx.data() + old, kReceiveChunk)
                                    : ::recv(in.fd, in.rx.data() + old, kReceiveChunk, 0);
        // Cuts the buffer back to what really arrived; a failed read leaves it as it was.
        in.rx.resize(old + size_t(std::max<ssize_t>(n, 0)));
        if (n > 0)
            return true;
        // Being readable in poll() is no promise; an interrupted or empty read goes round again
        // until the deadline.
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        return false; // closed by the instrument
    }
}

// Hands out at most count bytes of one message. A 10-byte reply read with count 4 gives 4 and 4
// bytes with kSuccessMaxCount, then 2 with kSuccess. A count of 0 returns kSuccessMaxCount without
// copying anything.
ViStatus read(ViSession vi, uint8_t *buffer, ViUInt32 count, ViUInt32 *returned)
{
    if (returned)
        *returned = 0;
    const auto in = instrumentOf(vi);
    if (!in || (!buffer && count))
        return kErrorInvalidObject;
    // One deadline covers dropping the old reply and reading the new one; it does not restart with
    // each chunk.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(in->timeoutMs);
    // Runs the rest of the abandoned reply through the framer without copying it, so that the next
    // message starts at its true beginning.
    while (in->discardRest) {
        if (in->rxAt == in->rx.size() && !receiveMore(*in, deadline))
            return kErrorTimeout;
        bool ended = false;
        in->rxAt += in->framer.scan(in->rx.data() + in->rxAt, in->rx.size() - in->rxAt, &ended);
        if (ended)
            in->discardRest = false;
    }
    ViUInt32 got = 0;
    while (got < count) {
        if (in->rxAt == in->rx.size() && !receiveMore(*in, deadline)) {
            // Bytes copied before the time-out are reported, and they are gone from the buffer.
            if (returned)
                *returned = got;
            return kErrorTimeout;
        }
        // The framer sees no more than the caller has room for, so its state stays in step with
        // what was handed out.
        const size_t avail = std::min<size_t>(in->rx.size() - in->rxAt, count - got);
        bool ended = false;
        const size_t used = in->framer.scan(in->rx.data() + in->rxAt, avail, &ended);
        std::memcpy(buffer + got, in->rx.data() + in->rxAt, used);
        in->rxAt += used;
        got += ViUInt32(used);
        // Tested before the count, so a message that exactly fills the buffer still ends with
        // kSuccess.
        if (ended) {
            if (returned)
                *returned = got;
            return kSuccess;
        }
    }
    if (returned)
        *returned = got;
    return kSuccessMaxCount;
}

ssize_t sendBytes(Instrument &in, const uint8_t *bytes, size_t count)
{
    // MSG_NOSIGNAL turns a connection closed by the peer into an error code; without it SIGPIPE
    // would end the process.
    return in.device ? ::write(in.fd, bytes, count) : ::send(in.fd, bytes, count, MSG_NOSIGNAL);
}

// Sends the whole message before the session's time-out or fails. A short send continues from
// where it stopped, and a full send buffer is waited out in poll().
ViStatus write(ViSession vi, const uint8_t *buffer, ViUInt32 count, ViUInt32 *returned)
{
    if (returned)
        *returned = 0;
    const auto in = instrumentOf(vi);
    if (!in || (!buffer && count))
        return kErrorInvalidObject;
    if (in->framer.inMessage() || in->rxAt < in->rx.size())
        in->discardRest = in->framer.inMessage() || in->discardRest;
    // A raw socket carries no END: an INSTR message that lacks its newline gets one, in the same
    // write (a usbtmc device ends a message at each write).
    std::vector<uint8_t> wire(buffer, buffer + count);
    // An empty INSTR message goes out as a lone newline; an empty SOCKET message sends nothing and
    // succeeds.
    if (in->endAsNewline && (count == 0 || buffer[count - 1] != '\n'))
        wire.push_back('\n');
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(in->timeoutMs);
    size_t sent = 0;
    while (sent < wire.size()) {
        const ssize_t n = sendBytes(*in, wire.data() + sent, wire.size() - sent);
        if (n > 0) {
            sent += size_t(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return kErrorConnectionLost;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        pollfd p{in->fd, POLLOUT, 0};
        if (left <= 0 || ::poll(&p, 1, int(left)) <= 0)
            return kErrorTimeout;
    }
    // Counts the caller's bytes only: *IDN? puts 6 bytes on the wire and reports 5.
    if (returned)
        *returned = count;
    return kSuccess;
}

// Resets this side of the session only; nothing is sent to the instrument.
ViStatus clear(ViSession vi)
{
    const auto in = instrumentOf(vi);
    if (!in)
        return kErrorInvalidObject;
    // Whatever already arrived of an old reply is dropped with the framing state.
    in->rx.clear();
    in->rxAt = 0;
    in->framer.reset();
    in->discardRest = false;
    return kSuccess;
}

// Fills both the viPrintf and the viScanf slot, so a formatted call gets an error code instead of
// a null pointer.
ViStatus unsupportedPrintf(ViSession, const char *, ...)
{
    return kErrorNotSupported;
}
ViStatus unsupportedQueryf(ViSession, const char *, const char *, ...)
{
    return kErrorNotSupported;
}
// Written bytes are not buffered here, so there is nothing to flush and only the session is
// checked.
ViStatus flush(ViSession vi, uint16_t)
{
    return instrumentOf(vi) ? kSuccess : kErrorInvalidObject;
}
ViStatus setBuf(ViSession vi, uint16_t, ViUInt32)
{
    return instrumentOf(vi) ? kSuccess : kErrorInvalidObject;
}

VisaApi makeSocketTable()
{
    VisaApi t;
    t.viOpenDefaultRM = openDefaultRM;
    t.viFindRsrc = findRsrc;
    t.viOpen = open;
    t.viClose = close;
    t.viSetAttribute = setAttribute;
    t.viRead = read;
    t.viWrite = write;
    t.viPrintf = unsupportedPrintf;
    t.viScanf = unsupportedPrintf;
    t.viQueryf = unsupportedQueryf;
    t.viFlush = flush;
    t.viSetBuf = setBuf;
    t.viFindNext = findNext;
    t.viClear = clear;
    t.viGetAttribute = getAttribute;
    return t;
}

// A system library: every required call resolved, or none of it used.
bool loadSystem(const QString &name, VisaApi &t)
{
    // The table holds addresses inside this library, so it must stay loaded for as long as the
    // table is in use.
    static QLibrary library;
    library.setFileName(name);
    if (!library.load())
        return false;
    auto get = [](const char *symbol) { return library.resolve(symbol); };
    t.viOpenDefaultRM = reinterpret_cast<decltype(t.viOpenDefaultRM)>(get("viOpenDefaultRM"));
    t.viFindRsrc = reinterpret_cast<decltype(t.viFindRsrc)>(get("viFindRsrc"));
    t.viOpen = reinterpret_cast<decltype(t.viOpen)>(get("viOpen"));
    t.viClose = reinterpret_cast<decltype(t.viClose)>(get("viClose"));
    t.viSetAttribute = reinterpret_cast<decltype(t.viSetAttribute)>(get("viSetAttribute"));
    t.viRead = reinterpret_cast<decltype(t.viRead)>(get("viRead"));
    t.viWrite = reinterpret_cast<decltype(t.viWrite)>(get("viWrite"));
    t.viPrintf = reinterpret_cast<decltype(t.viPrintf)>(get("viPrintf"));
    t.viScanf = reinterpret_cast<decltype(t.viScanf)>(get("viScanf"));
    t.viQueryf = reinterpret_cast<decltype(t.viQueryf)>(get("viQueryf"));
    t.viFlush = reinterpret_cast<decltype(t.viFlush)>(get("viFlush"));
    t.viSetBuf = reinterpret_cast<decltype(t.viSetBuf)>(get("viSetBuf"));
    t.viFindNext = reinterpret_cast<decltype(t.viFindNext)>(get("viFindNext"));
    t.viClear = reinterpret_cast<decltype(t.viClear)>(get("viClear"));
    t.viGetAttribute = reinterpret_cast<decltype(t.viGetAttribute)>(get("viGetAttribute"));
    // viClear and viGetAttribute are not part of this test, so they can be null in an accepted
    // table.
    const bool complete = t.viOpenDefaultRM && t.viFindRsrc && t.viOpen && t.viClose && t.viSetAttribute && t.viRead
                          && t.viWrite && t.viPrintf && t.viScanf && t.viQueryf && t.viFlush && t.viFindNext;
    // After this the addresses already stored in t are stale; a caller must drop the table when
    // the result is false.
    if (!complete)
        library.unload();
    t.system = complete;
    return complete;
}

std::atomic<const VisaApi *> g_libraryOverride{nullptr};

} // namespace

// The table is built once, and the reference stays valid until the program ends.
const VisaApi &SocketVisa()
{
    static const VisaApi table = makeSocketTable();
    return table;
}

// The choice falls on the first call and then holds for the process: the system library if it is
// complete, otherwise a copy of the socket table.
const VisaApi &Visa()
{
    static const VisaApi table = [] {
        VisaApi t;
        if (loadSystem(QStringLiteral("visa"), t))
            return t;
        return SocketVisa();
    }();
    return table;
}

// The name passed in has no effect; an override wins over the table chosen by Visa().
const VisaApi *VisaLibrary(const QString &)
{
    const VisaApi *o = g_libraryOverride.load();
    return o ? o : &Visa();
}

// The table is not copied, so it must stay alive while it is set; null removes the override.
void SetVisaLibraryOverride(const VisaApi *table) { g_libraryOverride.store(table); }

void RegisterVisaResource(const std::string &name, int port)
{
    // Removing first keeps one entry per name, so the latest port wins. It has to come before the
    // lock, which the call takes itself.
    UnregisterVisaResource(name);
    Sessions &s = sessions();
    std::lock_guard<std::mutex> g(s.lock);
    s.resources.emplace_back(name, port);
}

void UnregisterVisaResource(const std::string &name)
{
    Sessions &s = sessions();
    std::lock_guard<std::mutex> g(s.lock);
    s.resources.erase(std::remove_if(s.resources.begin(), s.resources.end(),
                                     [&](const std::pair<std::string, int> &r) { return upper(r.first) == upper(name); }),
                      s.resources.end());
}

std::vector<std::string> RegisteredVisaResources()
{
    Sessions &s = sessions();
    std::lock_guard<std::mutex> g(s.lock);
    std::vector<std::string> names;
    for (const auto &r : s.resources)
        names.push_back(r.first);
    return names;
}

VisaConnectHook SetVisaConnectHook(VisaConnectHook hook)
{
    Sessions &s = sessions();
    std::lock_guard<std::mutex> g(s.lock);
    // The previous hook goes back to the caller, who can put it back later.
    std::swap(s.hook, hook);
    return hook;
}

bool VisaExpressionMatches(const char *expression, const char *name)
{
    // Iterative glob with one back-track point for the last "*"; case is ignored as VISA does.
    const char *star = nullptr, *resume = nullptr;
    // USB?*INSTR against USB0::INSTR: the question mark takes 0, the star first takes nothing,
    // then one colon, then both, after which INSTR matches to the end.
    while (*name) {
        if (*expression == '*') {
            star = expression++;
            resume = name;
        } else if (*expression == '?' || std::toupper(static_cast<unsigned char>(*expression))
                                             == std::toupper(static_cast<unsigned char>(*name))) {
            ++expression;
            ++name;
        } else if (star) {
            // On a mismatch the last star takes one more character and matching starts again
            // behind it.
            expression = star + 1;
            name = ++resume;
        } else {
            return false;
        }
    }
    // Stars left at the end match the empty rest; anything else left over means the name was too
    // short.
    while (*expression == '*')
        ++expression;
    return *expression == 0;
}

} // namespace jxvisa
