/*
 * Loads a recorded capture by letting a Python script unpack it into a temporary raw file and
 * print its metadata, then reading both back. The temporary folder goes away when
 * LoadSigrokSession returns, so the samples are kept in memory. Probe then maps a signal name to
 * its channel in the loaded record.
 */
#include "testing/sigrok/SigrokSession.h"

#include "testing/python/RunPython.h"

#include <QDir>
#include <QFile>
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
    const jxtest::PythonRun p = jxtest::RunPythonScript(QStringLiteral("testing/sigrok/sr_extract.py"), {path, raw});
    if (!p.ok())
        return fail(QStringLiteral("cannot unpack %1: %2").arg(path, QString::fromUtf8(p.err)));
    // The script's words are the rate, the unit size and then the probe names, hence at least
    // three: "1000000 1 CLK MOSI" gives the probes CLK and MOSI.
    const QStringList info = QString::fromUtf8(p.out).simplified().split(' ');
    if (info.size() < 3)
        return fail(QStringLiteral("no metadata in %1").arg(path));
    QFile f(raw);
    if (!f.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("no samples in %1").arg(path));
    // The record is filled before the unit size is checked, so a false return can leave it
    // changed.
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
    // A checkout elsewhere (a second work tree) names the folder in JX_SIGROK_DUMPS.
    const QString elsewhere = qEnvironmentVariable("JX_SIGROK_DUMPS");
    if (!elsewhere.isEmpty())
        return QDir::cleanPath(elsewhere + QLatin1Char('/') + protocol);
    return QDir::cleanPath(QStringLiteral(JX_SOURCE_DIR "/../shared/captures/sigrok-dumps/") + protocol);
}
