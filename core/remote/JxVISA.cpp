#include "core/remote/JxVISA.h"

#include "core/remote/JxVISAPrivate.h"

JxVISA::JxVISA() : QObject(nullptr), d(new JxVISAPrivate(this)) {}

JxVISA::~JxVISA()
{
    delete d;
}

void JxVISA::setCommandTree(const RemoteCommandRow *rows, int rowCount)
{
    d->setCommandTree(rows, rowCount);
}

bool JxVISA::startLocalServer(const QString &name)
{
    return d->startLocalServer(name);
}

void JxVISA::setLocalServerName(const QString &name)
{
    d->setLocalServerName(name);
}

bool JxVISA::startRPCServer(quint16 port)
{
    return d->startRPCServer(port);
}

bool JxVISA::startTCPServer(const QString &address, quint16 port)
{
    return d->startTCPServer(address, port);
}

bool JxVISA::startInternal()
{
    return d->startInternal();
}

bool JxVISA::isListening(unsigned kind) const
{
    return d->isHostRunning(kind);
}

void JxVISA::stop(unsigned kind)
{
    d->stopHost(kind);
}

void JxVISA::storeResponse(uint uiJobId, uint uiCmdResult, uint uiStatus, QByteArray baResponse)
{
    d->storeResult(uiJobId, uiCmdResult, uiStatus, baResponse);
}

void JxVISA::storeJSONResponse(uint uiJobId, uint uiCmdResult, uint uiStatus, QString strConfigType,
                               QByteArray baResponse)
{
    Q_UNUSED(uiJobId);
    d->storeJSONResult(uiCmdResult, uiStatus, strConfigType, baResponse);
}
