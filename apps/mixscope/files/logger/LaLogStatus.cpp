/*
 * Shows the state of a running capture from the logger header passed to updateStatus, and turns
 * the two buttons into signals for the owner. resetForRun prepares the dialog for a new run; after
 * that each update overwrites what it has news for and leaves the rest. The disk folder is
 * remembered from the last update that had a name, since later ones may come without. Stop and
 * Cancel end nothing themselves: the receiver of the signals has to act.
 */
#include "apps/mixscope/files/logger/LaLogStatus.h"

#include "apps/mixscope/files/logger/LoggerVolumeSpace.h"
#include "common/pictures/Pictures.h"
#include "apps/mixscope/files/logger/Ui_LaLogStatus.h"
#include "apps/mixscope/services/protocol/ElapsedTimeText.h"
#include "core/seams/ModalDialogs.h"
#include "core/seams/ProgramClock.h"
#include "libs/acqlink/acqlink.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>

#include <cstring>

LaLogStatus::LaLogStatus(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui_LaLogStatus>())
{
    InitPictures();
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

LaLogStatus::~LaLogStatus() = default;

void LaLogStatus::updateStatus(int state, const void *header152, const QString &name)
{
    if (!header152)
        return;
    // Copied rather than cast, so the caller's buffer needs no special alignment; it must hold at
    // least sizeof h bytes. A header with another verify code leaves the display as it was.
    LA_LOG_HEADER h;
    std::memcpy(&h, header152, sizeof h);
    if (h.verifyCode != 6150)
        return;
    // Widened to 64 bits before the multiplication, as present-day seconds times 1000 do not fit
    // in 32 bits.
    const qint64 started = qint64(uint32_t(h.startTime)) * 1000;
    ui->m_ElapsedTime->setText(ElapsedTimeText(programClock().currentDateTime().toMSecsSinceEpoch() - started));
    if (state == kStateMemoryFull) {
        ui->m_btnStop->setEnabled(false);
        ui->m_btnStop->setText(tr("Device memory full, reading remaining data") + QStringLiteral("..."));
    }
    ui->m_RamStatusProgress->setValue(h.progress);
    if (!name.isEmpty()) {
        // The disk figures need a folder: a name that is a folder is taken itself,
        // "/logs/run1.log" gives "/logs" if that exists, and otherwise the name is kept as it
        // came.
        const QFileInfo info(name);
        if (info.isDir())
            m_diskFolder = name;
        else if (info.absoluteDir().exists())
            m_diskFolder = info.absolutePath();
        else
            m_diskFolder = name;
        ui->m_Filename->setPlainText(name);
    }
    // Until data is recorded the "---" of resetForRun stays. 1536000 bytes show as "1,500 K
    // Bytes", with English digit grouping whatever the system's locale.
    if (h.rawLength != 0) {
        ui->m_FileSize->setText(
            tr("%1 K Bytes").arg(QLocale(QLocale::English).toString(qulonglong(h.rawLength / 1024))));
        ui->m_Throughput->setText(tr("%1 KB/S").arg(h.averageRate / 1024));
    }
    const LoggerVolumeSpace space = loggerVolumeSpace(m_diskFolder);
    const qint64 gib = 1LL << 30;
    // Whole GiB, rounded down. A volume below 1 GiB, or an unknown one reported as 0, gives a
    // total of 0, and the test below then avoids dividing by it. With 500 in total and 125
    // available the bar shows 75.
    const qint64 total = space.total / gib, available = space.available / gib, free = space.free / gib;
    if (total != 0) {
        ui->m_DiskStatusProgress->setValue(int((total - available) * 100 / total));
        ui->m_DiskStatus->setText(tr("%1 GB free of %2 GB").arg(free).arg(total));
    } else {
        ui->m_DiskStatus->setText(QString());
    }
}

// Undoes what Stop, a full memory or Cancel left behind. The file name and disk folder stay until
// an update brings a new name.
void LaLogStatus::resetForRun()
{
    m_cancelled = false;
    ui->m_btnStop->setEnabled(true);
    ui->m_btnStop->setText(tr("Stop"));
    ui->m_RamStatusProgress->setValue(0);
    for (QLabel *l : {ui->m_ElapsedTime, ui->m_FileSize, ui->m_Throughput})
        l->setText(QStringLiteral("---"));
}

void LaLogStatus::centerOn(QWidget *widget)
{
    QRect area;
    // Without a widget the primary screen serves; without a screen the dialog stays where it is.
    if (widget)
        area = widget->geometry();
    else if (QScreen *screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    else
        return;
    move(area.x() + area.width() / 2 - width() / 2, area.y() + area.height() / 2 - height() / 2);
}

void LaLogStatus::scheduleStop(int milliseconds)
{
    programClock().singleShot(milliseconds, this, [this] { on_m_btnStop_clicked(); });
}

void LaLogStatus::on_m_btnStop_clicked()
{
    emit sig_StopClicked();
    // Stays disabled, so that one run gets no second click, until resetForRun enables it again.
    ui->m_btnStop->setEnabled(false);
    ui->m_btnStop->setText(tr("Reading remaining data") + QStringLiteral("..."));
}

void LaLogStatus::on_m_btnCancel_clicked()
{
    QMessageBox box(QMessageBox::Warning, tr("Stop LA Logger"),
                    tr("Do you wish to stop LA Logger and remove all saved .log data?"), QMessageBox::NoButton, this);
    QPushButton *yes = box.addButton(QMessageBox::Yes);
    yes->setIcon(QIcon(QStringLiteral(":/icon/res/WZK_BTN_OK.png")));
    QPushButton *no = box.addButton(QMessageBox::No);
    no->setIcon(QIcon(QStringLiteral(":/icon/res/WZK_BTN_CANCEL.png")));
    for (QPushButton *b : {yes, no})
        b->setFont(font());
    if (modalDialogs().execMessageBox(box) != QMessageBox::Yes)
        return;
    // Set before the signal, so that a receiver called directly already sees isCancelled as true.
    m_cancelled = true;
    emit sig_CancelClicked();
}
