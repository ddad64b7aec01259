/*
 * Holds what a logger part file is made of and shows the progress of the logging. The set-up calls
 * fill the names, folder, parameter block and header. For each part PartFileName fixes the path
 * that UpdateUI shows and FinishPartName returns, so it has to come before both. On_Run starts the
 * display timer, and stop() ends it and reports through sig_LoggerStop. Strings, times and the
 * header are shared under m_lock, which is not recursive, so methods that lock are called only
 * while it is free.
 */
#include "apps/mixscope/protocol/modes/cPALogger.h"

#include "apps/mixscope/protocol/session/PASettingsFolder.h"
#include "core/seams/ProgramClock.h"
#include "core/settings/Folders.h"

#include "ui_cPALogger.h"

#include <QEvent>
#include <QLocale>

#include <cstring>

namespace {

// Two digits are the least width, not a limit: 3661 gives "01:01:01", and from 100 hours on the
// first field grows to three digits. The caller keeps the value from being negative.
QString clockText(int64_t seconds)
{
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString englishNumber(int64_t n) { return QLocale(QLocale::English).toString(qlonglong(n)); }

} // namespace

cPALogger::cPALogger(QWidget *parent) : QDialog(parent), m_pUi(std::make_unique<Ui_cPALogger>())
{
    m_pUi->setupUi(this);
    setModal(true);
    m_timer.setInterval(kTimerMs);
    connect(&m_timer, &QTimer::timeout, this, &cPALogger::UpdateUI);
    // The worker asks from the capture thread; the page answers in its own.
    connect(this, &cPALogger::sig_Run, this, &cPALogger::On_Run, Qt::QueuedConnection);
}

cPALogger::~cPALogger() = default;

void cPALogger::SetProtocolId(uint32_t id)
{
    const QDateTime now = programClock().currentDateTime();
    std::lock_guard<std::mutex> lock(m_lock);
    m_uProtocolId = id;
    m_iPart.store(0);
    // Reset leaves the part number alone, so it is put back to 0 separately.
    m_header.SetPartNumber(0);
    // A whole header from the set-up on: the page's own start arrives queued and may come after
    // the worker finished a first part.
    m_header.Reset(true, id, now);
    m_start = now;
}

void cPALogger::SetProtocolName(const QString &name)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_strName = name;
    // "I2C.v2" gives "I2C" and "eSPI.1.2" gives "eSPI"; a name without a dot is kept whole.
    const int dot = name.indexOf(QLatin1Char('.'));
    m_strShortName = dot >= 0 ? name.left(dot) : name;
}

void cPALogger::SetUserParamBlock(const QByteArray &block)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_userBlock = block;
}

void cPALogger::SetFolder(const QString &folder)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_strFolder = folder;
}

void cPALogger::SetFileSize(int64_t n)
{
    m_i64FileSize.store(n);
    if (m_fStop.load()) {
        int64_t none = -1;
        // The exchange succeeds only while the stop size is still -1, so the first size after the
        // flag stays: 2000 followed by 3000 leaves 2000.
        m_i64StopSize.compare_exchange_strong(none, n);
    }
}

bool cPALogger::SplitDue() const
{
    const int64_t split = m_i64SplitMiB.load();
    // The shift drops the incomplete MiB, so a split size of 10 becomes due at exactly 11 MiB and
    // not one byte earlier. A split size of 0 turns splitting off.
    return split > 0 && (m_i64FileSize.load() >> 20) > split;
}

int64_t cPALogger::HeaderAreaSize() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    // The buffer given to FillHeaderArea must hold this many bytes. Each call locks by itself, so
    // the block must not be changed between the two.
    return int64_t(m_userBlock.size()) + PALoggerFileHeader::kSize;
}

void cPALogger::FillHeaderArea(uint8_t *buffer)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (!m_userBlock.isEmpty())
        std::memcpy(buffer, m_userBlock.constData(), size_t(m_userBlock.size()));
    // The header follows the block directly, without padding; an empty block puts it at offset 0.
    std::memcpy(buffer + m_userBlock.size(), m_header.Bytes(), size_t(PALoggerFileHeader::kSize));
}

void cPALogger::StampEnd()
{
    const QDateTime now = programClock().currentDateTime();
    std::lock_guard<std::mutex> lock(m_lock);
    m_header.StampEnd(now, m_i64FileSize.load());
}

void cPALogger::ResetHeader(bool full)
{
    const QDateTime now = programClock().currentDateTime();
    std::lock_guard<std::mutex> lock(m_lock);
    m_start = now;
    // The size goes back to 0 with the header, otherwise SplitDue would still hold for the new
    // part.
    m_i64FileSize.store(0);
    m_header.Reset(full, m_uProtocolId, now);
}

bool cPALogger::LoadHeader(const uint8_t *bytes, size_t length)
{
    // Read into a local first, so rejected input leaves the page's header as it was.
    PALoggerFileHeader read;
    if (!PALoggerFileHeader::Read(bytes, length, &read))
        return false;
    std::lock_guard<std::mutex> lock(m_lock);
    m_header = read;
    return true;
}

PALoggerFileHeader cPALogger::Header() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_header;
}

QString cPALogger::formPartPath(const QDateTime &now) const
{
    // Reads the strings without locking, so the caller must hold m_lock. The arguments go into the
    // literal alone, so a percent sign in the folder is left untouched.
    QString path = (m_strFolder.isEmpty() ? WorkingFolder() : m_strFolder) + QStringLiteral("Log%1_%2")
                       .arg(m_strShortName, now.toString(QStringLiteral("yyMMdd_hhmmss")));
    if (m_i64SplitMiB.load() > 0)
        path += QStringLiteral("_%1").arg(m_iPart.load());
    return path;
}

QString cPALogger::PartFileName(bool finished)
{
    const QDateTime now = programClock().currentDateTime();
    std::lock_guard<std::mutex> lock(m_lock);
    // The path is kept because the time in it cannot be formed again later: the finished name must
    // match the one the part was opened under.
    m_strPartPath = formPartPath(now);
    return m_strPartPath + (finished ? QStringLiteral(".LOG") : QStringLiteral(".tmp"));
}

QString cPALogger::FinishPartName()
{
    // The end is stamped before the reset, which sets the size to 0. Both calls take m_lock
    // themselves, so it is locked here only afterwards. The header then carries the next part's
    // number, so the finished part's header must be fetched before this method is called.
    StampEnd();
    ResetHeader(false);
    std::lock_guard<std::mutex> lock(m_lock);
    // fetch_add returns the old number, hence the + 1. m_strPartPath still names the part just
    // finished, and that is what is returned.
    const uint32_t next = m_iPart.fetch_add(1) + 1;
    m_header.SetPartNumber(next);
    return m_strPartPath + QStringLiteral(".LOG");
}

QString cPALogger::CurrentPartPath() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_strPartPath;
}

QString cPALogger::ProtocolName() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_strName;
}

QString cPALogger::ShortName() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_strShortName;
}

void cPALogger::UpdateUI()
{
    QDateTime start;
    QString path;
    {
        // Copies are taken so that the capture thread is not held up while the controls are
        // updated.
        std::lock_guard<std::mutex> lock(m_lock);
        start = m_start;
        path = m_strPartPath;
    }
    // A clock set back would give a negative time; it is shown as 0.
    const int64_t elapsed = std::max<int64_t>(0, start.secsTo(programClock().currentDateTime()));
    m_pUi->m_ElapsedTime->setText(clockText(elapsed));
    m_pUi->m_Filename->setText(path + QStringLiteral(".LOG"));
    const int64_t size = m_i64FileSize.load();
    if (size != 0) {
        m_pUi->m_FileSize->setText(QStringLiteral("%1 K Bytes").arg(englishNumber(size / 1024)));
        // Below one whole second the rate would divide by zero.
        if (elapsed >= 1) {
            const int64_t rate = (size / 1024) / elapsed;
            m_i64Rate.store(rate);
            m_pUi->m_Throughput->setText(QStringLiteral("%1 KB/S").arg(englishNumber(rate)));
            const DiskSpace space = PADiskSpace(path + QStringLiteral(".tmp"));
            const int64_t total = int64_t(space.totalBytes >> 30);
            // A disk below 1 GiB shifts down to 0 and cannot be divided by. With 100 GiB in total
            // and 40 available the bar shows 60; the text takes the free bytes instead, which may
            // differ from the available ones.
            if (total > 0) {
                const int64_t available = int64_t(space.availableBytes >> 30);
                m_pUi->m_DiskStatusProgress->setValue(int(std::clamp<int64_t>((total - available) * 100 / total, 0, 100)));
                m_pUi->m_DiskStatus->setText(
                    tr("%1 GB free of %2 GB").arg(int64_t(space.freeBytes >> 30)).arg(total));
            } else {
                m_pUi->m_DiskStatus->setText(QString());
            }
        } else {
            m_pUi->m_Throughput->setText(QStringLiteral("---"));
        }
    }
    if (!isVisible())
        show();
}

void cPALogger::On_Run(bool run)
{
    if (!run) {
        stop();
        return;
    }
    m_fStop.store(false);
    m_i64StopSize.store(-1);
    m_timer.start();
    m_pUi->m_btnStop->setEnabled(true);
    m_pUi->m_FileSize->setText(QStringLiteral("---"));
    m_pUi->m_Throughput->setText(QStringLiteral("---"));
    m_pUi->m_ElapsedTime->setText(QStringLiteral("---"));
    m_pUi->m_DiskStatusProgress->setRange(0, 100);
    m_pUi->m_DiskStatus->setText(QStringLiteral("--"));
    m_pUi->m_ProtocolName->setText(ProtocolName());
    // The header was made whole at the set-up (SetProtocolId), before the worker started; this
    // start arrives queued, when the worker may already have stamped and finished a part, which
    // a reset here would wipe.
    // Modal over the window, but the capture's own signals keep flowing through the main loop.
    setWindowModality(Qt::ApplicationModal);
    show();
}

void cPALogger::on_m_btnStop_clicked()
{
    m_pUi->m_btnStop->setEnabled(false);
    stop();
}

void cPALogger::stop()
{
    // Visibility serves as the running mark: a second stop finds the page hidden and neither
    // stamps nor signals again.
    if (!isVisible())
        return;
    StampEnd();
    m_timer.stop();
    hide();
    emit sig_LoggerStop(m_fStop.load());
}

void cPALogger::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::LanguageChange)
        m_pUi->retranslateUi(this);
    QDialog::changeEvent(e);
}
