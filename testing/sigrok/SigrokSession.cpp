#include "testing/sigrok/SigrokSession.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

int SigrokSession::Probe(const QString &name) const
{
    for (int i = 0; i < probes.size(); ++i)
        if (probes[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool LoadSigrokSession(const QString &path, SigrokSession *session, QString *error)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (!session)
        return fail(QStringLiteral("no session record"));
    QTemporaryDir dir;
    if (!dir.isValid())
        return fail(QStringLiteral("no temporary folder"));
    const QString raw = dir.filePath(QStringLiteral("logic.bin"));
    QProcess p;
    p.start(QStringLiteral(JX_PYTHON3), {QStringLiteral(JX_SOURCE_DIR "/testing/sigrok/sr_extract.py"), path, raw});
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return fail(QStringLiteral("cannot unpack %1: %2").arg(path, QString::fromUtf8(p.readAllStandardError())));
    const QStringList info = QString::fromUtf8(p.readAllStandardOutput()).simplified().split(' ');
    if (info.size() < 3)
        return fail(QStringLiteral("no metadata in %1").arg(path));
    QFile f(raw);
    if (!f.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("no samples in %1").arg(path));
    session->samples = f.readAll();
    session->sampleRate = info[0].toULongLong();
    session->unitSize = info[1].toInt();
    session->probes = info.mid(2);
    if (session->unitSize < 1)
        return fail(QStringLiteral("bad unit size in %1").arg(path));
    return true;
}

QString SigrokDumpsFolder(const QString &protocol)
{
    return QDir::cleanPath(QStringLiteral(JX_SOURCE_DIR "/../shared/captures/sigrok-dumps/") + protocol);
}
