/*
 * Offers the devices found as a single choice or as an ordered stack, and keeps checking the
 * stack's cables while it is open. The constructor fills both lists and gives each free
 * stack-capable device to the detection thread; exec starts that thread, and a timer then calls
 * on_ChkTimer. Each tick compares what the devices report with the identity of their predecessor
 * in the chosen order, stores the verdict in m_fChainOk and redraws the picture. Two numberings
 * meet here: list positions index the records and serials, while stack positions count the
 * stack-capable devices and are what the thread and StackIdentity use. Closing the dialog stops
 * timer and thread.
 */
#include "apps/mixscope/stacking/cMultiDevDlg.h"
#include "common/pictures/Pictures.h"

#include "apps/mixscope/subwindow/VirtualSubWindow.h"
#include "apps/mixscope/services/binding/AnalyserPort.h"
#include "apps/mixscope/stacking/MultiDevHwCtrlThread.h"
#include "core/stacking/StackChain.h"
#include "core/stacking/StackDialogParts.h"
#include "core/seams/ModalDialogs.h"
#include "core/seams/ProgramClock.h"
#include "core/settings/EnvSettingsFile.h"
#include "core/settings/SystemConfig.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>

#include <cstring>

namespace {

constexpr int kStackFamily = 4;
constexpr int kSerialBoxWidth = 145;
// Centre of both cable indicators; drawStatus subtracts half the icon's width.
constexpr int kIndicatorX = 155;
// QRect built from two points includes both corners, so x from 18 to 162 is 145 pixels wide. Both
// boxes must keep the width in kSerialBoxWidth, for which the caption font is chosen.
const QRect kLeftSerialBox(QPoint(18, 145), QPoint(162, 164));
const QRect kRightSerialBox(QPoint(226, 145), QPoint(370, 164));
const char kBasePicture[] = ":/image/res/ZUVStackConnection.png";

// The length is bounded by the array because an identity that fills it has no terminating zero.
QString serialOf(const PA_DEV_MODEL_INFO &record)
{
    return QString::fromLatin1(record.identity, int(strnlen(record.identity, sizeof record.identity)));
}


} // namespace

// The order matters: pictures before the form that loads them, the thread before the loop that
// adds devices to it, and both lists before the choice between single and stack mode.
cMultiDevDlg::cMultiDevDlg(int n, const PA_DEV_MODEL_INFO *records, bool startDetection, QWidget *parent)
    : StackDeviceDialog(kMaxDevices, parent)
{
    // The static initialiser runs InitPictures once per program run, however many dialogs are
    // opened.
    static const bool registered = (InitPictures(), true);
    (void)registered;
    buildForm();
    // The limit also protects m_modelNames, which has kMaxDevices entries.
    n = qBound(0, n, int(kMaxDevices));
    m_devices.assign(records, records + n);
    m_iDevCount = m_iSelCount = n;
    if (startDetection)
        setLinkThread(new MultiDevHwCtrlThread(this));
    // Null when detection was not asked for; stack mode is then switched off below.
    MultiDevHwCtrlThread *thread = detectionThread();

    bool ticked = false;
    for (int k = 0; k < n; ++k) {
        // Read into a separate record, so a failed read leaves the one handed in by the caller
        // untouched.
        PA_DEV_MODEL_INFO fresh = {};
        if (AnalyserPort::readDeviceInfo(m_devices[size_t(k)].deviceIndex, fresh, kStackFamily))
            m_devices[size_t(k)] = fresh;
        const PA_DEV_MODEL_INFO &r = m_devices[size_t(k)];
        m_modelNames[k] = VirtualSubWindow::ModelName(int(r.modelId));
        const QString serial = serialOf(r);
        // Added for every device, even one in use, so that an index into m_serials is a list
        // position.
        m_serials << serial;
        const QString label = QStringLiteral("%1 #%2").arg(m_modelNames[k]).arg(k + 1);
        // A device another window holds is listed but cannot be chosen, and stays out of the
        // cable check, which would reprogram it under that window's capture. The serial column
        // has the room to say so; the model column is cut.
        const bool inUse = r.deviceIndex >= 0 && AnalyserPort::paIsDevUsed(r.deviceIndex);
        // The first free device gets the tick. If device 0 is in use and devices 1 and 2 are free,
        // device 1 is ticked.
        QStandardItem *check = StackCheckItem(!inUse && !ticked);
        ticked = ticked || !inUse;
        QList<QStandardItem *> row{check, StackTextItem(label),
                                   StackTextItem(inUse ? QStringLiteral("%1 (%2)").arg(serial, tr("In use")) : serial)};
        for (QStandardItem *item : row) {
            item->setEnabled(!inUse);
            if (inUse)
                item->setToolTip(tr("This device is in use by another window."));
        }
        m_singleModel->appendRow(row);
        if (r.capability == 0 || inUse)
            continue;
        // The device joins the thread and m_stackRows in the same pass, which keeps the thread's
        // positions equal to the indices in m_stackRows. Skipping or reordering one of the two
        // would make stackPosition fetch another device's status.
        if (thread)
            thread->addDevice(r.deviceIndex);
        m_stackRows << k;
        QString order = QStringLiteral("---");
        if (m_stackOrder.size() < kMaxDevices) {
            m_stackOrder << serial;
            order = QString::number(m_stackOrder.size());
        }
        m_stackModel->appendRow({StackCheckItem(true), StackTextItem(label), StackTextItem(serial), StackTextItem(order)});
    }

    // A stack needs at least two free stack-capable devices and a thread to check their cables;
    // otherwise the single choice is the one left.
    if (m_stackRows.size() < 2 || !thread) {
        raSingle->setChecked(true);
        raStack->setEnabled(false);
    } else {
        if (AdoptSavedStackOrder(m_stackOrder, loadStackOrder()))
            redrawStackRows();
        // Checked before the first on_ChkTimer call, which returns early in single mode. That
        // direct call draws the picture at once instead of after the first 800 ms.
        raStack->setChecked(true);
        m_pTimer = new QTimer(this);
        connect(m_pTimer, &QTimer::timeout, this, &cMultiDevDlg::on_ChkTimer);
        on_ChkTimer();
        m_pTimer->start(kCheckIntervalMs);
        thread->setPaused(false);
    }

    // Nothing could be ticked: the list is empty or other windows hold all its devices.
    if (!ticked)
        m_iSelCount = 0;
    applyConnectionMode();
    applyOkRule();
    wireForm();
    connect(okButton, &QPushButton::clicked, this, &cMultiDevDlg::on_okButton_clicked);
    connect(CancelButton, &QPushButton::clicked, this, &cMultiDevDlg::on_CancelButton_clicked);
}

// Covers a dialog destroyed without passing through done. The thread is a child of the dialog and
// has to be stopped before the children are deleted.
cMultiDevDlg::~cMultiDevDlg()
{
    stopDetection();
}

void cMultiDevDlg::buildForm()
{
    setObjectName(QStringLiteral("cMultiDevDlg"));
    setFixedSize(987, 558);
    setFont(QFont(QStringLiteral("Arial"), 10));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    auto *grid = new QGridLayout(this);
    m_form.build(this, grid, QStringLiteral(":/image/res/ZUVSingleDev.png"), QLatin1String(kBasePicture), false);
    raSingle = m_form.raSingle;
    raStack = m_form.raStack;
    lbImageSingle = m_form.lbImageSingle;
    lbStackConnection = m_form.lbStackConnection;
    lbImageStack = m_form.lbImageStack;
    m_singleModel = m_form.singleModel;
    m_stackModel = m_form.stackModel;
    m_DevListview = m_form.singleTable;
    m_DevListview_Stack = m_form.stackTable;

    auto *bottom = new QHBoxLayout;
    createButtons(QStringLiteral(":/icon/res/WZK_BTN_OK.png"), QStringLiteral(":/icon/res/WZK_BTN_CANCEL.png"));
    bottom->addWidget(lbStackWarning);
    bottom->addStretch(1);
    bottom->addWidget(okButton);
    bottom->addWidget(CancelButton);
    grid->addLayout(bottom, 5, 0, 1, 2);
    retranslate();
}

// However the dialog ends (OK, Cancel, Escape), no thread outlives it.
void cMultiDevDlg::done(int result)
{
    stopDetection();
    QDialog::done(result);
}

int cMultiDevDlg::exec()
{
    startDetection();
    return QDialog::exec();
}

// The cast holds because the constructor installs no other thread type; a null thread stays null.
MultiDevHwCtrlThread *cMultiDevDlg::detectionThread() const
{
    return static_cast<MultiDevHwCtrlThread *>(linkThread());
}

int cMultiDevDlg::stackPosition(int listPosition) const
{
    return m_stackRows.indexOf(listPosition);
}

void cMultiDevDlg::applyConnectionMode()
{
    StackDeviceDialog::applyConnectionMode();
    adjustSize();
}

void cMultiDevDlg::redrawStackRows()
{
    RefreshStackRows(m_stackModel, m_stackOrder);
}

// One round of the cable check. In single mode the cables do not matter, so just the OK button's
// rule is refreshed.
void cMultiDevDlg::on_ChkTimer()
{
    if (!raStack->isChecked()) {
        applyOkRule();
        return;
    }
    // List positions in stacking order. With stack-capable devices at list positions 0 and 2 and
    // the chain 2, 0, the device at 0 must see its predecessor's identity on both inputs: list
    // position 2 is stack position 1, so 0x41424345.
    const QList<int> chain = selectedDevices();
    // A record that could not be fetched counts as not yet reported: never the previous
    // position's record, whose cables would pass for this device's.
    const StackChainVerdict v = JudgeStackChain(
        chain.size(),
        [&](int j, StackLinkWords &out) { return detectionThread() && detectionThread()->readStatus(stackPosition(chain[j]), out); },
        [&](int j, uint32_t &clock, uint32_t &trigger) { clock = trigger = StackIdentity(stackPosition(chain[j - 1])); });
    // The verdict's numbers must agree with the InputState values, which also serve as indices
    // into the icon array in drawStatus.
    const InputState clk = InputState(v.first), trig = InputState(v.second);
    auto text = [this](InputState state, const QString &prefix) {
        return state == NotConnected ? prefix + tr("not connected")
               : state == Incorrect  ? prefix + tr("connection incorrect")
                                     : QString();
    };
    // Set before drawStatus, which reads it to choose between the OK text and the other two
    // displays.
    m_fChainOk = v.ok();
    const QString warning = JoinStackWarning(text(clk, QStringLiteral("Clk-In ")), text(trig, QStringLiteral("Trig-In ")));
    const int failing = v.failing;
    drawStatus(chain, failing, clk, trig, warning, v.lastReported);
    applyOkRule();
}

// Paints the connection picture anew for each check: the overall result, the serial numbers of the
// link concerned and an icon per input.
void cMultiDevDlg::drawStatus(const QList<int> &chain, int failing, InputState clk, InputState trig,
                              const QString &warning, bool lastValid)
{
    const QPixmap base{QString::fromLatin1(kBasePicture)};
    const QPixmap icons[] = {QPixmap(QStringLiteral(":/icon/res/ZUV/ZuvStackNC.png")),
                             QPixmap(QStringLiteral(":/icon/res/ZUV/ZuvStackNG.png")),
                             QPixmap(QStringLiteral(":/icon/res/ZUV/ZuvStackOK.png"))};
    // The size of the OK icon is used for all three, with 16 by 16 if it cannot be loaded, so the
    // indicators do not jump when the state changes.
    const QSize icon = icons[ConnectionOk].isNull() ? QSize(16, 16) : icons[ConnectionOk].size();
    const int w = icon.width(), h = icon.height();
    // The canvas is one icon taller than the picture, which is drawn half an icon down. With
    // 16-pixel icons the lower one starts 2 above the picture's height and ends 14 below it, still
    // inside the 16 extra rows.
    QPixmap canvas(base.width(), base.height() + h);
    canvas.fill(Qt::transparent);
    QPainter p(&canvas);
    p.drawPixmap(0, h / 2, base);

    if (m_fChainOk) {
        p.setPen(QColor(0, 128, 0));
        p.setFont(QFont(QStringLiteral("Arial"), 12));
        p.drawText(canvas.rect(), Qt::AlignRight | Qt::AlignBottom, tr("Connection OK"));
        lbStackWarning->hide();
    } else if (lastValid) {
        // A cable warning is shown once the devices have reported; until then the text is
        // "Detecting", so a missing report is not presented as a wiring fault.
        lbStackWarning->setText(warning);
        lbStackWarning->show();
    } else {
        p.setPen(QColor(255, 0, 0));
        p.setFont(QFont(QStringLiteral("Arial"), 12));
        p.drawText(canvas.rect(), Qt::AlignRight | Qt::AlignBottom, tr("Detecting") + QStringLiteral("..."));
        lbStackWarning->hide();
    }

    QString left, right;
    // A pair has a single link, so its serials are shown in any state. In a longer chain the
    // failing link is named: failing 2 shows chain[1] and chain[2]. Without a failing device both
    // captions stay empty, and the test for above 0 keeps failing - 1 a valid index.
    if (chain.size() == 2) {
        left = QStringLiteral("S/N: ") + m_serials.value(chain[0]);
        right = QStringLiteral("S/N: ") + m_serials.value(chain[1]);
    } else if (failing > 0) {
        left = QStringLiteral("S/N: ") + m_serials.value(chain[failing - 1]);
        right = QStringLiteral("S/N: ") + m_serials.value(chain[failing]);
    }
    p.setPen(Qt::black);
    p.setFont(StackCaptionFont(left, right, kSerialBoxWidth));
    p.drawText(kLeftSerialBox, Qt::AlignCenter, left);
    p.drawText(kRightSerialBox, Qt::AlignCenter, right);

    // Faults blink: their icon is drawn on every other tick.
    const int x = kIndicatorX - w / 2;
    const int tops[] = {5, base.height() - 2};
    const InputState states[] = {clk, trig};
    for (int i = 0; i < 2; ++i)
        if (states[i] == ConnectionOk || !m_fBlink)
            p.drawPixmap(x, tops[i], w, h, icons[states[i]]);
    // Painting has to be finished before the label takes the pixmap.
    p.end();

    lbImageStack->setPixmap(canvas);
    lbImageStack->setFixedSize(canvas.size());
    // Flipped once per drawing, so at the timer's 800 ms a fault icon repeats every 1.6 seconds.
    m_fBlink = !m_fBlink;
}

// The order is saved whenever two or more devices are in it, even if the user ends up choosing a
// single device.
void cMultiDevDlg::on_okButton_clicked()
{
    if (m_stackOrder.size() > 1)
        saveStackOrder();
    stopDetection();
    accept();
}

void cMultiDevDlg::on_CancelButton_clicked()
{
    m_iSelCount = 0;
    stopDetection();
    reject();
}

QString cMultiDevDlg::settingsPath()
{
    const QString folder = resolveDocumentFolder();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/Mirel/ZUV/UserEnv_LA.kzr");
}

// Stores the serials as one comma-separated value. Without a path, or if the file cannot be
// prepared, nothing is saved and the dialog closes as usual.
void cMultiDevDlg::saveStackOrder()
{
    const QString path = settingsPath();
    if (path.isEmpty())
        return;
    EnvSettingsFile store;
    if (store.preparePath(path, 0) == 0)
        store.writeString(QStringLiteral("Device_Stack_Order"), m_stackOrder.join(QLatin1Char(',')));
}

// Any failure gives an empty list, the same as when no order has been saved.
QStringList cMultiDevDlg::loadStackOrder() const
{
    const QString path = settingsPath();
    if (path.isEmpty())
        return {};
    EnvSettingsFile store;
    if (store.preparePath(path, 1) != 0)
        return {};
    QString value;
    store.readString(QStringLiteral("Device_Stack_Order"), value, QString());
    // Splitting an empty string would give a list with one empty entry, hence the separate test.
    // Empty parts are kept so that later serials hold their places: "A,,B" gives three entries.
    return value.isEmpty() ? QStringList() : value.split(QLatin1Char(','), Qt::KeepEmptyParts);
}

MultiDevChoice ChooseStackDevices(int n, const PA_DEV_MODEL_INFO *records, bool startDetection)
{
    cMultiDevDlg dialog(n, records, startDetection, nullptr);
    MultiDevChoice choice;
    choice.accepted = modalDialogs().execDialog(dialog) == QDialog::Accepted;
    // Read while the dialog still exists, since the positions are worked out from its lists.
    if (choice.accepted)
        choice.positions = dialog.selectedDevices();
    return choice;
}
