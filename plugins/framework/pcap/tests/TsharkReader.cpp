/*
 * Runs tshark and capinfos as child processes and turns their printed text into packets and a
 * packet count. ReadWithTshark reads the same file twice: the field list fixes how many packets
 * there are and how many bytes each holds, and the hex dump is then dealt out to them in that
 * order, so the fields must be parsed first.
 */
#include "plugins/framework/pcap/tests/TsharkReader.h"
#include "testing/TimeFactor.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>

namespace {

// Sets *out only on success and *error only on failure. Starting and finishing each have their own
// time limit; a child still running after it is killed when p is destroyed.
bool run(const QString &program, const QStringList &arguments, QByteArray *out, QString *error)
{
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForStarted(jx::test::HangBound()) || !p.waitForFinished(jx::test::HangBound())) {
        *error = program + " did not run";
        return false;
    }
    // The exit code means nothing after a crash, so the exit status is asked first.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *error = program + " failed: " + QString::fromLocal8Bit(p.readAllStandardError());
        return false;
    }
    *out = p.readAllStandardOutput();
    return true;
}

} // namespace

bool TsharkAvailable()
{
    return !QStandardPaths::findExecutable("tshark").isEmpty() && !QStandardPaths::findExecutable("capinfos").isEmpty();
}

TsharkRead ReadWithTshark(const QString &path)
{
    TsharkRead r;
    QByteArray fields, dump;
    if (!run("tshark", {"-r", path, "-T", "fields", "-e", "frame.len", "-e", "frame.cap_len", "-e", "frame.time_epoch"},
             &fields, &r.error))
        return r;
    if (!run("tshark", {"-r", path, "-x"}, &dump, &r.error))
        return r;
    for (const QByteArray &line : fields.split('\n')) {
        const QList<QByteArray> f = line.trimmed().split('\t');
        // The output's closing newline leaves one empty last line, which splits into a single part
        // and is skipped here.
        if (f.size() < 3)
            continue;
        TsharkPacket p;
        p.length = f[0].toUInt();
        p.captured = f[1].toUInt();
        p.epoch = QString::fromLatin1(f[2]);
        r.packets.push_back(p);
    }
    // The hex dump: one block per packet ("0000  hh hh ...  text"), blank lines between; rows
    // past a packet's captured bytes (a further data source tshark shows) are not its bytes.
    size_t packet = 0;
    // The group takes up to 16 hex pairs, each with one space after it, and stops at the extra
    // space before the text column, so text that looks like hex is not read as bytes.
    static const QRegularExpression row("^[0-9a-f]{4,}  ((?:[0-9a-f]{2} ){1,16})");
    for (const QByteArray &raw : dump.split('\n')) {
        const QRegularExpressionMatch m = row.match(QString::fromLatin1(raw));
        if (!m.hasMatch() || packet >= r.packets.size())
            continue;
        TsharkPacket &p = r.packets[packet];
        p.bytes += QByteArray::fromHex(m.captured(1).toLatin1());
        // A packet of 60 captured bytes takes rows of 16, 16, 16 and 12; the row that reaches 60
        // moves on to the next packet.
        if (uint32_t(p.bytes.size()) >= p.captured)
            ++packet;
    }
    r.ok = true;
    return r;
}

int CapinfosPacketCount(const QString &path)
{
    QByteArray out;
    QString error;
    // -M asks for raw numbers; a count shortened with a unit would be misread by the pattern
    // below.
    if (!run("capinfos", {"-c", "-M", path}, &out, &error))
        return -1;
    const QRegularExpressionMatch m =
        QRegularExpression("Number of packets:\\s*(\\d+)").match(QString::fromLatin1(out));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}
