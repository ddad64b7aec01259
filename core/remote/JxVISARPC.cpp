#include "core/remote/JxVISARPC.h"

JxVISARPC::JxVISARPC(QObject *parent) : QObject(parent), m_library(QStringLiteral("JxRPC64")) {}

JxVISARPC::~JxVISARPC()
{
    if (m_library.isLoaded())
        stop();
}

void JxVISARPC::setHandler(int kind, RemoteAnyHandler handler)
{
    if (kind >= 0 && kind < RemoteHandlerKinds)
        m_handlers[kind] = handler;
}

bool JxVISARPC::loadLibrary()
{
    if (!m_library.isLoaded() && !m_library.load()) {
        m_loaderError = m_library.errorString();
        m_error = 2;
        return false;
    }
    m_start = reinterpret_cast<StartFn>(m_library.resolve("Start"));
    m_close = reinterpret_cast<CloseFn>(m_library.resolve("Close"));
    m_isListening = reinterpret_cast<IsListeningFn>(m_library.resolve("IsListening"));
    m_getPort = m_library.resolve("GetPort");
    m_getError = m_library.resolve("GetError");
    m_version = reinterpret_cast<VersionFn>(m_library.resolve("get_version_string"));
    if (!m_version) {
        // A library without a version is an old one.
        m_error = 1;
        unloadLibrary();
        return false;
    }
    m_version();
    m_setHandler = reinterpret_cast<SetHandlerFn>(m_library.resolve("SetHandler"));
    // Without SetHandler the library could serve nothing of ours: refused like an old one.
    if (!m_setHandler) {
        m_error = 1;
        unloadLibrary();
        return false;
    }
    for (int kind = 0; kind < RemoteHandlerKinds; ++kind)
        if (m_handlers[kind])
            m_setHandler(kind, m_handlers[kind]);
    m_error = 0;
    return true;
}

void JxVISARPC::unloadLibrary()
{
    if (m_library.isLoaded())
        m_library.unload();
    m_start = nullptr;
    m_close = nullptr;
    m_isListening = nullptr;
    m_getPort = nullptr;
    m_getError = nullptr;
    m_version = nullptr;
    m_setHandler = nullptr;
}

bool JxVISARPC::start(quint16 port)
{
    if (!loadLibrary())
        return false;
    if (!m_start) {
        m_error = 6;
        return false;
    }
    const bool started = m_start(port);
    m_error = started ? 0 : 10;
    return started;
}

bool JxVISARPC::isListening() const
{
    return m_isListening && m_isListening();
}

void JxVISARPC::stop()
{
    if (!m_close) {
        m_error = 3;
        return;
    }
    m_close();
    unloadLibrary();
    m_error = 0;
}

QString JxVISARPC::errorString() const
{
    QString what;
    switch (m_error) {
    case 1: what = tr("Library Version Error"); break;
    case 2:
    case 3:
    case 6: what = tr("Load Library Error"); break;
    case 10: what = tr("Internal Server Error"); break;
    default: return tr("No Error");
    }
    QString text = tr("Error") + QStringLiteral(": ") + what + tr(" (%1)").arg(m_error);
    if (m_error == 2)
        text += QStringLiteral(", ") + m_loaderError;
    return text;
}
