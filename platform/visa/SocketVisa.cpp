// Our own VISA transport: sessions over TCP for "TCPIP[board]::host::port::SOCKET" resources.
// A resource search finds nothing (there is no bus to search), and other resource forms are not
// supported. Each session keeps one blocking socket; reads wait at most the session's time-out.
#include "platform/visa/VisaApi.h"

#include <QLibrary>
#include <QRegularExpression>
#include <QTcpSocket>

#include <cstring>
#include <map>
#include <memory>
#include <mutex>

namespace jxvisa {

namespace {

constexpr int kTimeoutMs = 2000;

struct Sessions
{
    std::mutex lock;
    std::map<ViSession, std::unique_ptr<QTcpSocket>> open;
    ViSession next = 1;
};
Sessions &sessions()
{
    static Sessions s;
    return s;
}

QTcpSocket *socketOf(ViSession vi)
{
    Sessions &s = sessions();
    std::lock_guard<std::mutex> g(s.lock);
    const auto it = s.open.find(vi);
    return it == s.open.end() ? nullptr : it->second.get();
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

ViStatus findRsrc(ViSession, const char *, ViFindList *list, ViUInt32 *count, char *desc)
{
    if (list)
        *list = 0;
    if (count)
        *count = 0;
    if (desc)
        desc[0] = 0;
    return kErrorResourceNotFound;
}

ViStatus open(ViSession rm, const char *resource, ViUInt32, ViUInt32, ViSession *vi)
{
    if (!vi || !resource)
        return kErrorInvalidObject;
    *vi = 0;
    {
        Sessions &s = sessions();
        std::lock_guard<std::mutex> g(s.lock);
        if (!s.open.count(rm))
            return kErrorInvalidObject;
    }
    static const QRegularExpression form(QStringLiteral("^TCPIP\\d*::([^:]+)::(\\d+)::SOCKET$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const auto m = form.match(QString::fromLatin1(resource));
    if (!m.hasMatch())
        return kErrorNotSupported;
    const int port = m.captured(2).toInt();
    if (port <= 0 || port > 65535)
        return kErrorResourceNotFound;
    std::unique_ptr<QTcpSocket> socket(new QTcpSocket);
    socket->connectToHost(m.captured(1), quint16(port));
    if (!socket->waitForConnected(kTimeoutMs))
        return kErrorResourceNotFound;
    Sessions &s = sessions();
    std::lock_guard<std::mutex> g(s.lock);
    *vi = s.next++;
    s.open.emplace(*vi, std::move(socket));
    return kSuccess;
}

ViStatus close(ViSession vi)
{
    Sessions &s = sessions();
    std::lock_guard<std::mutex> g(s.lock);
    return s.open.erase(vi) ? kSuccess : kErrorInvalidObject;
}

ViStatus setAttribute(ViSession vi, ViAttr, ViAttrState)
{
    return socketOf(vi) ? kSuccess : kErrorInvalidObject;
}

ViStatus write(ViSession vi, const uint8_t *buffer, ViUInt32 count, ViUInt32 *returned)
{
    if (returned)
        *returned = 0;
    QTcpSocket *s = socketOf(vi);
    if (!s || (!buffer && count))
        return kErrorInvalidObject;
    const qint64 n = s->write(reinterpret_cast<const char *>(buffer), qint64(count));
    if (n != qint64(count))
        return kErrorConnectionLost;
    while (s->bytesToWrite() > 0)
        if (!s->waitForBytesWritten(kTimeoutMs))
            return kErrorConnectionLost;
    if (returned)
        *returned = count;
    return kSuccess;
}

ViStatus read(ViSession vi, uint8_t *buffer, ViUInt32 count, ViUInt32 *returned)
{
    if (returned)
        *returned = 0;
    QTcpSocket *s = socketOf(vi);
    if (!s || !buffer)
        return kErrorInvalidObject;
    // Up to a line end (the instruments' reply terminator) or the buffer's size.
    ViUInt32 got = 0;
    while (got < count) {
        if (s->bytesAvailable() == 0 && !s->waitForReadyRead(kTimeoutMs))
            break;
        char c;
        if (s->read(&c, 1) != 1)
            break;
        buffer[got++] = uint8_t(c);
        if (c == '\n')
            break;
    }
    if (returned)
        *returned = got;
    return got ? kSuccess : kErrorTimeout;
}

ViStatus unsupportedPrintf(ViSession, const char *, ...)
{
    return kErrorNotSupported;
}
ViStatus unsupportedQueryf(ViSession, const char *, const char *, ...)
{
    return kErrorNotSupported;
}
ViStatus flush(ViSession vi, uint16_t)
{
    return socketOf(vi) ? kSuccess : kErrorInvalidObject;
}
ViStatus setBuf(ViSession vi, uint16_t, ViUInt32)
{
    return socketOf(vi) ? kSuccess : kErrorInvalidObject;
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
    return t;
}

// A system library: every call resolved, or none of it used.
bool loadSystem(const QString &name, VisaApi &t)
{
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
    const bool complete = t.viOpenDefaultRM && t.viFindRsrc && t.viOpen && t.viClose && t.viSetAttribute && t.viRead
                          && t.viWrite && t.viPrintf && t.viScanf && t.viQueryf && t.viFlush;
    if (!complete)
        library.unload();
    t.system = complete;
    return complete;
}

} // namespace

const VisaApi &SocketVisa()
{
    static const VisaApi table = makeSocketTable();
    return table;
}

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

} // namespace jxvisa
