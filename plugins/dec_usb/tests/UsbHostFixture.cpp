/*
 * Turns a JSON script into a capture by running the Python generator and parsing the lines it
 * prints, and turns decoded record codes into short text tokens that tests can compare. If the
 * generator fails, ok stays false and error holds its error output, so callers check ok before
 * using the capture.
 */
#include "plugins/dec_usb/tests/UsbHostFixture.h"

#include "plugins/framework/usb/UsbPid.h"

#include "testing/python/RunPython.h"

UsbTraffic GenerateUsb(const QString &scriptJson)
{
    UsbTraffic t;
    const jxtest::PythonRun run = jxtest::RunPythonScript("plugins/dec_usb/tests/usb_traffic.py", {scriptJson});
    if (!run.ok()) {
        t.error = QString::fromUtf8(run.err);
        return t;
    }
    int64_t end = 0;
    for (const QString &line : QString::fromLatin1(run.out).split('\n', Qt::SkipEmptyParts)) {
        const QStringList f = line.split(' ');
        if (f[0] == "c" && f.size() == 4) {
            uint8_t word[16] = {};
            // D+ goes to bit 0 and D- to bit 1: "c 120 1 0" appends the word 1 at sample 120.
            word[0] = uint8_t(f[2].toInt() | f[3].toInt() << 1);
            t.capture.Append(f[1].toLongLong(), word);
        } else if (f[0] == "p" && f.size() == 4) {
            t.packets.push_back({f[1].toLongLong(), f[2].toLongLong(), f[3].toLongLong()});
        } else if (f[0] == "e") {
            end = f[1].toLongLong();
        }
    }
    // The capture is closed only after the loop, once the changes are appended and the end sample
    // is known.
    t.capture.Finish(end);
    const int at = scriptJson.indexOf("\"rate\":");
    // Skips the seven characters of "rate": and reads up to the next comma or brace, so the script
    // must have no space before the colon.
    t.rate = scriptJson.mid(at + 7).section(QRegExp("[,}]"), 0, 0).trimmed().toULongLong();
    t.ok = true;
    return t;
}

QString UsbToken(uint32_t code)
{
    switch (code) {
    case uint32_t(-2): return "I";
    case uint32_t(-3): return "R";
    case uint32_t(-1): return "U";
    case 0x10054: return "SYNC";
    case 0x10029: return "LPM";
    case 0xF0000: return "EOP";
    default: break;
    }
    // SYNC and LPM share this range but have already returned above; the others are looked up by
    // their low byte, so 0x10072 gives SETUP.
    if ((code & 0xFFFFFF00u) == 0x10000) {
        const UsbPid::PidEntry *e = UsbPid::FromPattern(uint8_t(code));
        return e ? QString(e->name) : QString("PID?%1").arg(code & 0xFF, 0, 16);
    }
    const uint32_t v = code & 0xFFFF;
    switch (code & 0xFFFF0000u) {
    case 0x20000: return QString("F:%1").arg(v, 0, 16);
    case 0x30000: return QString("A:%1").arg(v, 0, 16);
    case 0x40000: return QString("E:%1").arg(v, 0, 16);
    case 0x50000: return "C5-";
    case 0x10050000: return "C5+";
    case 0x60000: return "C16-";
    case 0x20060000: return "C16+";
    case 0x70000: return QString("D:%1").arg(v, 2, 16, QChar('0'));
    case 0x80000: return QString("V:%1").arg(v, 0, 16);
    default: return QString("Q:%1").arg(code, 0, 16);
    }
}

QString UsbTokens(const std::vector<Record> &records)
{
    QStringList out;
    for (const Record &r : records)
        out << UsbToken(r.first);
    return out.join(' ');
}
