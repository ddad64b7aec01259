/*
 * Lists the devices the run time reports and connects the analyser window to one of them or frees
 * the one it has. Refresh rebuilds the table and m_devices together, on a timer and after each
 * press of the connect button, so that a table row is also an index into m_devices.
 * ConnectOrDisconnect acts on the selected row and reports to the window through PADeviceDlgHost.
 * In protocol mode the settings dialog from the registered factory then decides whether the list
 * is accepted; in the other mode the defaults are set and the list is accepted at once.
 */
#include "apps/mixscope/protocol/device/PADeviceDlg.h"
#include "common/pictures/Pictures.h"

#include "apps/mixscope/protocol/device/PADeviceDlgHost.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/services/binding/AnalyserPort.h"
#include "core/seams/ModalDialogs.h"
#include "core/seams/ProgramClock.h"
#include "ui_PADeviceDlg.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMessageBox>
#include <QTimer>

#include <memory>

namespace {

// A function-local static is built on first use, so a factory can be registered during static
// initialisation of another source. It is empty until then.
PAProtocolDlgFactory &factory()
{
    static PAProtocolDlgFactory f;
    return f;
}

// Models the list never offers: 304 and 305 at all, and these demo models.
bool IsHidden(const PA_DEV_MODEL_INFO &info)
{
    if (info.modelId == 304 || info.modelId == 305)
        return true;
    // These ranges are hidden as demo models alone: an instrument with model 121 and a device
    // index of 0 or more is listed.
    return info.deviceIndex < 0 &&
           ((info.modelId >= 120 && info.modelId <= 122) || (info.modelId >= 320 && info.modelId <= 334));
}

// Stops at the first zero byte or after room bytes, so a field filled to its end needs no
// terminator.
QString Text(const char *bytes, size_t room) { return QString::fromLatin1(bytes, int(qstrnlen(bytes, uint(room)))); }

} // namespace

void SetPAProtocolDlgFactory(PAProtocolDlgFactory f) { factory() = std::move(f); }

QDialog *CreatePAProtocolDlg(PADeviceDlgHost &host, QWidget *parent)
{
    return factory() ? factory()(host, parent) : nullptr;
}

PADeviceDlg::PADeviceDlg(bool protocolMode, PADeviceDlgHost &host, QWidget *parent, int)
    : QDialog(parent), ui(new Ui::PADeviceDlg), m_host(host), m_fProtocolMode(protocolMode)
{
    // The comma expression in a static initialiser runs InitPictures once per process, however
    // many lists are opened.
    static const bool registered = (InitPictures(), true);
    (void)registered;
    ui->setupUi(this);
    setFixedSize(512, 243);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // Has to come before the row is chosen, since it sets m_iUsedRow.
    Refresh();
    connect(ui->deviceTable, &QTableWidget::itemSelectionChanged, this, &PADeviceDlg::on_SelectRow);
    ui->deviceTable->selectRow(m_iUsedRow >= 0 ? m_iUsedRow : 0);
    // Called directly because selecting a row that is already selected, or any row of an empty
    // table, emits no signal. It also sets the button by the selected row, where Refresh went by
    // the window's slot.
    on_SelectRow();
    m_pTimer = new QTimer(this);
    connect(m_pTimer, &QTimer::timeout, this, &PADeviceDlg::on_reflashButton_clicked);
    m_pTimer->start(kRefreshMs);
}

PADeviceDlg::~PADeviceDlg() { delete ui; }

QString PADeviceDlg::SerialText(const PA_DEV_MODEL_INFO &info) const
{
    return info.deviceIndex < 0 ? QStringLiteral("Demo Mode") : Text(info.identity, sizeof info.identity);
}

void PADeviceDlg::Refresh()
{
    m_devices.clear();
    m_iUsedRow = -1;
    const int count = AnalyserPort::countAllDevices();
    QTableWidget *table = ui->deviceTable;
    // The row number is kept across the rebuild, so the selection survives the three-second
    // refresh while that row still exists.
    const int selected = table->currentRow();
    {
        // Keeps on_SelectRow from running while the table is half filled.
        const QSignalBlocker quiet(table);
        // Makes room for the full count, as hidden and unreadable entries are not known yet; the
        // table is cut to the filled rows afterwards. Six entries of which three are hidden end as
        // three rows.
        table->setRowCount(std::max(count, 0));
        int row = 0;
        for (int i = 0; i < count; ++i) {
            PA_DEV_MODEL_INFO info = {};
            if (!AnalyserPort::readDeviceInfo(i, info, m_host.ModelSelector()) || IsHidden(info))
                continue;
            info.reserved = AnalyserPort::paIsDevUsed(info.deviceIndex) ? 1 : 0; // the record's in-use flag
            if (info.reserved && m_iUsedRow < 0)
                m_iUsedRow = row;
            const QString cells[3] = {Text(info.modelName, sizeof info.modelName), SerialText(info),
                                      info.reserved ? tr("In use") : tr("Ready")};
            for (int c = 0; c < 3; ++c)
                table->setItem(row, c, new QTableWidgetItem(cells[c]));
            m_devices.push_back(info);
            ++row;
        }
        table->setRowCount(row);
        if (selected >= 0 && selected < row)
            table->selectRow(selected);
    }
    ui->connectButton->setText(m_host.DeviceSlot() == PADeviceDlgHost::kNoSlot ? tr("Connect") : tr("Disconnect"));
}

void PADeviceDlg::UpdateButton() { on_SelectRow(); }

void PADeviceDlg::on_SelectRow()
{
    const int row = ui->deviceTable->currentRow();
    // No selection, or a row past the list, counts as not in use.
    const bool used = row >= 0 && size_t(row) < m_devices.size() && m_devices[size_t(row)].reserved;
    ui->connectButton->setText(used ? tr("Disconnect") : tr("Connect"));
}

void PADeviceDlg::on_reflashButton_clicked() { Refresh(); }

void PADeviceDlg::on_cancelButton_clicked() { reject(); }

// Left empty because the item signal below already connects; acting on both would handle one
// double click twice.
void PADeviceDlg::on_deviceTable_doubleClicked(const QModelIndex &) {}

void PADeviceDlg::on_deviceTable_itemDoubleClicked(QTableWidgetItem *) { on_connectButton_clicked(); }

void PADeviceDlg::on_connectButton_clicked()
{
    ConnectOrDisconnect();
    Refresh();
}

// The row must be valid; the caller checks it. Demo models share the serial text "Demo Mode", so
// the model name is compared as well.
bool PADeviceDlg::IsWindowsDevice(int row) const
{
    if (m_host.DeviceSlot() == PADeviceDlgHost::kNoSlot)
        return false;
    const PA_DEV_MODEL_INFO &info = m_devices[size_t(row)];
    return m_host.DeviceSerial() == SerialText(info) &&
           m_host.DeviceModel() == Text(info.modelName, sizeof info.modelName);
}

void PADeviceDlg::ConnectOrDisconnect()
{
    const int row = ui->deviceTable->currentRow();
    if (row < 0 || size_t(row) >= m_devices.size())
        return;
    if (!m_fProtocolMode)
        m_host.SetProtocolId(kLogicAnalyserProtocol);
    // Refresh clears m_devices and would leave this reference dangling. It must not be used after
    // the message box or the settings dialog, during which the timer can fire.
    PA_DEV_MODEL_INFO &info = m_devices[size_t(row)];
    if (info.reserved) {
        // Only the window's own device is disconnected here; one open in another window stays.
        if (!IsWindowsDevice(row)) {
            QMessageBox box(QMessageBox::Warning, tr("Device List"),
                            tr("This device is in use by another window."), QMessageBox::Ok, this);
            modalDialogs().execMessageBox(box);
            return;
        }
        AnalyserPort::releaseSlot(m_host.DeviceSlot(), m_fProtocolMode);
        m_host.SetDeviceSlot(PADeviceDlgHost::kNoSlot);
        m_host.ShowDisconnected();
        m_host.ResetDeviceDisplay();
        programClock().sleepMs(1000);
        // Cleared before UpdateButton, which reads this flag for the button text.
        info.reserved = 0;
        UpdateButton();
        return;
    }
    int32_t slot = -1;
    // On failure the window still holds its former device, as that is released further down.
    if (!AnalyserPort::connectSlot(slot, info.deviceIndex, info.modelId, m_host.ModelSelector()))
        return;
    // A window holds one device: the one it had goes first.
    if (m_host.DeviceSlot() != PADeviceDlgHost::kNoSlot)
        AnalyserPort::releaseSlot(m_host.DeviceSlot(), m_fProtocolMode);
    m_host.SetDeviceSlot(slot);
    AnalyserPort::paSetWatchDog(slot, 1);
    m_host.SetDeviceTexts(SerialText(info), Text(info.modelName, sizeof info.modelName), info.modelFlags);
    info.reserved = 1;
    if (m_fProtocolMode) {
        if (AnalyserPort::selectProtocol(slot, m_host.ProtocolId())) {
            m_host.Session()->Create(m_host.ProtocolId());
            m_host.RebuildProtocol();
            hide();
            // The pointer deletes the dialog at the end of this block although it also has a
            // parent. Without a dialog the answer is Rejected.
            std::unique_ptr<QDialog> settings(CreatePAProtocolDlg(m_host, m_host.Widget()));
            const int answer = settings ? modalDialogs().execDialog(*settings) : int(QDialog::Rejected);
            if (answer == QDialog::Accepted) {
                // The module is created again after the dialog, with the protocol the window names
                // by then.
                m_host.Session()->Create(m_host.ProtocolId());
                m_host.RebuildProtocol();
                // The event queue owns the posted event, and the main window gets it after this
                // handler has returned to the event loop.
                if (QObject *main = m_host.MainWindow())
                    QCoreApplication::postEvent(main, new QEvent(QEvent::Type(kChosenEvent)));
                accept();
            } else {
                reject();
            }
            return;
        }
    } else {
        m_host.SetUsbGeneration(info.usbGeneration);
        if (AnalyserPort::selectProtocol(slot, kLogicAnalyserProtocol)) {
            m_host.RebuildProtocol();
            for (int port = 0; port < m_host.PortCount(); ++port)
                AnalyserPort::paSetLAThresholdEx(slot, 1600, port);
            AnalyserPort::paSetSampleRate(slot, 200000000);
            AnalyserPort::paSetTimeOutValue(slot, 500);
            accept();
            return;
        }
    }
    // Reached when the device refuses the protocol: the list stays open with the row marked in
    // use.
    UpdateButton();
}
