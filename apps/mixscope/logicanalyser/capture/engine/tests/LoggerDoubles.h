#pragma once
// The logging tests' window and status dialog: the window's logger hooks recorded, and the
// status dialog as a list of what it was told, its timed stop on the program clock.

#include "apps/mixscope/logicanalyser/capture/engine/LaLogStatusDoor.h"
#include "apps/mixscope/logicanalyser/capture/engine/tests/TestCaptureWindow.h"
#include "core/seams/ProgramClock.h"
#include "common/stream/jXDataStream.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QObject>
#include <QStringList>

#include <functional>

namespace {

// The window's logger hooks, recorded.
class LoggerWindow : public TestCaptureWindow
{
public:
    void SaveSettings(jXDataStream &out) override { out << qint32(0x5157) << QStringLiteral("window"); }
    bool DoNotOpenLoggerFile() override { return doNotOpen; }
    void ClearDoNotOpenLoggerFile() override { doNotOpen = false; }
    void OpenFile(const QString &path) override { opened << path; }
    // A demo instrument has no serial number.
    QString SerialText(int device) override { return demo ? QString() : TestCaptureWindow::SerialText(device); }
    bool doNotOpen = false;
    bool demo = false;
    QStringList opened;
};

// The status dialog as a list of what it was told; its timed stop runs on the program clock.
class ScriptedLogStatus : public LaLogStatusView
{
public:
    explicit ScriptedLogStatus(QStringList *log) : m_log(log) {}
    void SetHandlers(std::function<void()> onStop, std::function<void()> onCancel) override
    {
        m_stop = std::move(onStop);
        m_cancel = std::move(onCancel);
    }
    void UpdateStatus(int32_t state, const uint8_t *, const QString &text) override
    {
        *m_log << QString("update(%1,%2)").arg(state).arg(QFileInfo(text).fileName());
    }
    void CentreOver(QWidget *) override { *m_log << "centre"; }
    void ResetRunning() override
    {
        *m_log << "running";
        m_cancelled = false;
    }
    void ShowDialog() override { *m_log << "show"; }
    void CloseDialog() override { *m_log << "close"; }
    bool Cancelled() const override { return m_cancelled; }
    void StopAfter(int32_t ms) override
    {
        *m_log << QString("stopAfter(%1)").arg(ms);
        programClock().singleShot(ms, &m_context, [this] { PressStop(); });
    }
    void PressStop() override
    {
        *m_log << "stop";
        m_stop();
    }
    void PressCancel()
    {
        m_cancelled = true;
        m_cancel();
    }

private:
    QStringList *m_log;
    QObject m_context;
    std::function<void()> m_stop, m_cancel;
    bool m_cancelled = false;
};

// Python's reading of a logger user block: the window's items (here a 32-bit value and a text),
// the wide flag and the nested block of tag, count and 512-byte calibration records, printed as
// "item text wide tag count whole-block sha256-of-the-records whole-user-block". Arguments: the
// file, and "logger" when it is a logger file (the block after its 152-byte header).
inline const char *UserBlockScript()
{
    return R"(
import hashlib, struct, sys
d = open(sys.argv[1], 'rb').read()
if len(sys.argv) > 2 and sys.argv[2] == 'logger':
    (ulen,) = struct.unpack_from('<I', d, 148)
    d = d[152:152 + ulen]
p = 0
(item,) = struct.unpack_from('>i', d, p); p += 4
(n,) = struct.unpack_from('>I', d, p); p += 4
text = d[p:p + n].decode('utf-16-be'); p += n
(wide,) = struct.unpack_from('>i', d, p); p += 4
(blen,) = struct.unpack_from('>I', d, p); p += 4
inner = d[p:p + blen]; p += blen
tag, count = struct.unpack_from('>Ii', inner, 0)
print(hex(item), text, wide, hex(tag), count, len(inner) == 8 + 512 * count,
      hashlib.sha256(inner[8:8 + 512 * count]).hexdigest(), p == len(d))
)";
}

inline std::string Sha256Hex(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toStdString();
}

} // namespace
