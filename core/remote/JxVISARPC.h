#pragma once
// The RPC transport: the outside RPC server library "JxRPC64", loaded by name when the transport
// starts and unloaded when it stops. The library serves its clients itself and reaches the server
// through the five handlers; replies are collected by the clients, never pushed. When the library
// is absent the start fails and errorString says why.

#include "core/remote/JxVISAHandlers.h"

#include <QLibrary>
#include <QObject>
#include <QString>

class JxVISARPC : public QObject
{
    Q_OBJECT
public:
    explicit JxVISARPC(QObject *parent);
    ~JxVISARPC() override;

    // Keeps the handler of a kind (0 to 4); other kinds are ignored.
    void setHandler(int kind, RemoteAnyHandler handler);
    bool start(quint16 port);
    bool isListening() const;
    void stop();
    // "No Error", or "Error: <what> (<code>)", after a load failure followed by the loader's text.
    QString errorString() const;
    int errorCode() const { return m_error; }

private:
    bool loadLibrary();
    void unloadLibrary();

    using StartFn = bool (*)(uint16_t);
    using CloseFn = void (*)();
    using IsListeningFn = bool (*)();
    using VersionFn = const char *(*)();
    using SetHandlerFn = void (*)(int, RemoteAnyHandler);

    QLibrary m_library;
    StartFn m_start = nullptr;
    CloseFn m_close = nullptr;
    IsListeningFn m_isListening = nullptr;
    QFunctionPointer m_getPort = nullptr;   // looked up, never called
    QFunctionPointer m_getError = nullptr;  // looked up, never called
    VersionFn m_version = nullptr;
    SetHandlerFn m_setHandler = nullptr;
    RemoteAnyHandler m_handlers[RemoteHandlerKinds] = {};
    int m_error = 0;
    QString m_loaderError;
};
