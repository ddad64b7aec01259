/*
 * Turns a JSON traffic script into a capture for the decoder tests, and the decoder's records back
 * into text. GenerateCan runs the Python generator and sorts its output lines by their first
 * letter into level changes, frame descriptions and the end position. CanTokens works apart from
 * it, on the records alone.
 */
#include "plugins/dec_can/tests/CanHostFixture.h"

#include "testing/python/RunPython.h"

#include <QJsonDocument>

namespace {

// Indexed by record code, so the order must match the codes and kHasValue below.
const char *const kLabels[32] = {"U",     "I",    "BS",    "SOF",   "BaseID", "ExtID", "SRR",  "IDE",
                                 "RTR",   "R0",   "R1",    "DLC",   "DAT",    "DAT+",  "CRC",  "E_R0",
                                 "BRS",   "ESI",  "SC",    "CRC17", "CRC21",  "CDel",  "ACK",  "ADel",
                                 "EOF",   "EOF_F", "BSErr", "ActErr", "PasErr", "ErrDel", "Ovl", "OvlDel"};

} // namespace

CanTraffic GenerateCan(const QString &scriptJson)
{
    CanTraffic t;
    const jxtest::PythonRun run = jxtest::RunPythonScript("plugins/dec_can/tests/can_traffic.py", {scriptJson});
    if (!run.ok()) {
        t.error = QString::fromUtf8(run.err);
        return t;
    }
    for (const QString &line : QString::fromLatin1(run.out).split('\n', Qt::SkipEmptyParts)) {
        if (line.startsWith("c ")) {
            const QStringList f = line.split(' ');
            uint8_t word[16] = {};
            // The line level goes into byte 0; the other fifteen bytes stay zero.
            word[0] = uint8_t(f[2].toInt());
            t.capture.Append(f[1].toLongLong(), word);
            t.changes.emplace_back(f[1].toLongLong(), f[2].toInt());
        } else if (line.startsWith("f ")) {
            t.frames.push_back(QJsonDocument::fromJson(line.mid(2).toUtf8()).object());
        } else if (line.startsWith("e ")) {
            t.end = line.mid(2).toLongLong();
        }
    }
    // Waits for the whole output, since the end position arrives on its own line; without one it
    // stays 0.
    t.capture.Finish(t.end);
    t.rate = uint64_t(QJsonDocument::fromJson(scriptJson.toUtf8()).object().value("rate").toDouble());
    t.ok = true;
    return t;
}

QString CanTokens(const std::vector<Record> &records)
{
    // Which records are field records: a field's value record follows it at the same position.
    static const bool kHasValue[32] = {0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                       1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1};
    QStringList out;
    for (size_t i = 0; i < records.size(); ++i) {
        const uint32_t code = records[i].first;
        QString token = code < 32 ? QString(kLabels[code]) : QString("?%1").arg(code, 0, 16);
        // Codes 4 then 0x123 at one position give "BaseID:123". The value must be skipped, or it
        // would come out as a token of its own, "?123".
        if (code < 32 && kHasValue[code] && i + 1 < records.size() && records[i + 1].second == records[i].second) {
            token += ":" + QString::number(records[i + 1].first, 16);
            ++i;
        }
        out << token;
    }
    return out.join(' ');
}
