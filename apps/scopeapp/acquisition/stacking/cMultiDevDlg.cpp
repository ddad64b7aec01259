/*
 * Lets the user pick one oscilloscope or an ordered stack, and judges the stack's cabling while
 * the dialog is open. The constructor fills both tables from the scan records and adopts a saved
 * order if it fits; with two or more stackable instruments it also starts a periodic tick. The
 * link-check thread gathers status blocks, and both the tick and Auto Detect read them through it:
 * the tick compares them with the order shown, Auto Detect works the order out from them. Each
 * button handler that closes the dialog stops the thread first.
 */
#include "apps/scopeapp/acquisition/stacking/cMultiDevDlg.h"
#include "apps/scopeapp/acquisition/AcqPorts.h"
#include "common/pictures/Pictures.h"

#include "apps/scopeapp/acquisition/stacking/MultiDevHwCtrlThread.h"
#include "apps/scopeapp/dialogs/UserFont.h"
#include "apps/scopeapp/files/UserEnv.h"
#include "core/seams/KeyboardModifiers.h"
#include "core/seams/ModalDialogs.h"
#include "core/seams/ProgramClock.h"
#include "core/stacking/StackChain.h"
#include "core/stacking/StackDialogParts.h"
#include "libs/scopehw/scopehw.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>

namespace {

const char kBasePicture[] = ":/Pic/res/LP4WStackConnection.png";
// Equals the width of both caption rectangles, whose corner points are inclusive: 11 to 155 and
// 190 to 334 are 145 pixels each. A change to one needs the other, or the font is fitted to the
// wrong width.
constexpr int kCaptionWidth = 145;
constexpr int kMarkX = 155;
const QRect kLeftCaption(QPoint(11, 138), QPoint(155, 157));
const QRect kRightCaption(QPoint(190, 138), QPoint(334, 157));

QString modelName(int productId)
{
    return ScopeHwPort::GetModelName(productId);
}

} // namespace

bool cMultiDevDlg::IsStackable(int productId)
{
    return productId == 500 || productId == 504 || productId == 550 || productId == 553 || productId == 554;
}

cMultiDevDlg::cMultiDevDlg(AcqHardware *hw, int n, const _DEV_INFO *records, bool stackAllowed, QWidget *parent)
    : StackDeviceDialog(kMaxDevices, parent), m_hw(hw)
{
    // A function-local static, so the pictures are registered once per process, and before
    // buildForm loads the first of them.
    static const bool registered = (InitPictures(), true);
    (void)registered;
    buildForm();
    // The tables hold 64 instruments; more are left out.
    n = qBound(0, n, int(kMaxDevices));
    // With no records the count drops to 0 whatever was passed, so the loop below cannot index an
    // empty vector.
    if (records)
        m_devices.assign(records, records + n);
    else
        n = 0;
    m_iDevCount = m_iSelCount = n;
    // When stacking is not allowed no thread is set, worker() stays null, and the dialog falls to
    // single mode below even with several stackable instruments.
    if (stackAllowed)
        setLinkThread(new MultiDevHwCtrlThread(hw, this));
    MultiDevHwCtrlThread *thread = worker();

    int stackable = 0;
    for (int d = 0; d < n; ++d) {
        const _DEV_INFO &r = m_devices[size_t(d)];
        m_modelNames << modelName(r.productId);
        m_identities << r.name;
        const QString label = QStringLiteral("%1 #%2").arg(m_modelNames.last()).arg(d + 1);
        m_singleModel->appendRow({StackCheckItem(d == 0), StackTextItem(label), StackTextItem(r.name)});
        // Non-stackable instruments appear in the single table only: they get no link check and no
        // place in the order.
        if (!IsStackable(r.productId))
            continue;
        ++stackable;
        if (thread)
            thread->AddDevice(d);
        QString place = QStringLiteral("---");
        if (m_stackOrder.size() < kMaxDevices) {
            m_stackOrder << r.name;
            place = QString::number(m_stackOrder.size());
        }
        m_stackModel->appendRow({StackCheckItem(true), StackTextItem(label), StackTextItem(r.name), StackTextItem(place)});
    }

    // A chain needs at least two instruments and a thread to check them.
    if (stackable >= 2 && thread) {
        QString saved;
        LoadUserEnv(QLatin1String(kOrderKey), saved, QString());
        // Splitting an empty string would give a list with one empty entry, not an empty list, so
        // that case is handled apart.
        const QStringList savedOrder = saved.isEmpty() ? QStringList() : saved.split(QLatin1Char(','));
        if (AdoptSavedStackOrder(m_stackOrder, savedOrder))
            RefreshStackRows(m_stackModel, m_stackOrder);
        raStack->setChecked(true);
        m_pTimer = new QTimer(this);
        connect(m_pTimer, &QTimer::timeout, this, &cMultiDevDlg::on_ChkTimer);
        // The first tick is run by hand so the picture and the OK button are right at once, not
        // after the first 800 ms.
        on_ChkTimer();
        m_pTimer->start(kCheckIntervalMs);
        thread->setPaused(false);
    } else {
        raSingle->setChecked(true);
        raStack->setEnabled(false);
        if (thread)
            thread->setPaused(true);
    }

    // Reads raStack, so it must follow the branch above that checks one of the radio buttons.
    applyConnectionMode();
    wireForm();
    connect(bnAuto, &QPushButton::clicked, this, &cMultiDevDlg::on_bnAuto_clicked);
    connect(okButton, &QPushButton::clicked, this, &cMultiDevDlg::on_okButton_clicked);
    connect(CancelButton, &QPushButton::clicked, this, &cMultiDevDlg::on_CancelButton_clicked);
    m_DevListview->resizeColumnsToContents();
    applyOkRule();
}

cMultiDevDlg::~cMultiDevDlg()
{
    // Covers a dialog destroyed without its OK or Cancel handler having run; after those it is a
    // repeated call.
    StopCheck();
}

void cMultiDevDlg::buildForm()
{
    setObjectName(QStringLiteral("cMultiDevDlg"));
    setFixedSize(875, 636);
    setFont(QFont(QStringLiteral("Arial"), 10));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    // The form creates the shared widgets and models; the members assigned below are only
    // shortcuts to them.
    m_form.build(this, grid, QStringLiteral(":/Pic/res/LP4W SingleDev.png"), QLatin1String(kBasePicture), true);
    raSingle = m_form.raSingle;
    raStack = m_form.raStack;
    lbImageSingle = m_form.lbImageSingle;
    lbStackConnection = m_form.lbStackConnection;
    lbImageStack = m_form.lbImageStack;
    m_singleModel = m_form.singleModel;
    m_stackModel = m_form.stackModel;
    m_DevListview = m_form.singleTable;
    m_DevListview_Stack = m_form.stackTable;

    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    createButtons(QStringLiteral(":/Pic/res/BtnOK.png"), QStringLiteral(":/Pic/res/BtnCancel.png"));
    bnAuto = new QPushButton(QIcon(QStringLiteral(":/Pic/res/BtnDefault.png")), QString(), this);
    bnAuto->setObjectName(QStringLiteral("bnAuto"));
    for (QPushButton *b : {okButton, CancelButton}) {
        b->setMinimumWidth(80);
        b->setFocusPolicy(Qt::ClickFocus);
        b->setFont(UserFont(1));
    }
    row->addWidget(lbStackWarning);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    row->addWidget(bnAuto);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Preferred, QSizePolicy::Minimum));
    row->addWidget(okButton);
    row->addWidget(CancelButton);
    grid->addLayout(row, 5, 0, 1, 2);
    // Comes last because retranslateExtra writes to bnAuto, which must exist by then.
    retranslate();
}

void cMultiDevDlg::retranslateExtra()
{
    bnAuto->setText(tr("Auto Detect"));
}

int cMultiDevDlg::exec()
{
    StartCheck();
    return QDialog::exec() == QDialog::Accepted ? 1 : 0;
}

MultiDevHwCtrlThread *cMultiDevDlg::worker() const
{
    // The cast holds because this class only ever sets a MultiDevHwCtrlThread. The result is null
    // when stacking is not allowed and after the check has been stopped, so callers test it.
    return static_cast<MultiDevHwCtrlThread *>(linkThread());
}

void cMultiDevDlg::applyConnectionMode()
{
    StackDeviceDialog::applyConnectionMode();
    bnAuto->setEnabled(raStack->isChecked());
}

// One tick of the cable check: it judges the chain in the order chosen, redraws the picture with
// marks and captions, and refreshes the OK rule. In single mode only the OK rule is refreshed. It
// reads what the thread last gathered and does not talk to the instruments itself.
void cMultiDevDlg::on_ChkTimer()
{
    if (!raStack->isChecked()) {
        applyOkRule();
        return;
    }
    const QPixmap base{QString::fromLatin1(kBasePicture)};
    // Indexed by StackInputState further down, so the order of the pictures must follow that
    // enum's values.
    const QPixmap marks[] = {QPixmap(QStringLiteral(":/Pic/res/ZuvStackNC.png")),
                             QPixmap(QStringLiteral(":/Pic/res/ZuvStackNG.png")),
                             QPixmap(QStringLiteral(":/Pic/res/ZuvStackOK.png"))};
    const QList<int> chosen = GetSelectedDevices();
    // A block that cannot be copied counts as nothing received: never the previous place's.
    const StackChainVerdict v = JudgeStackChain(
        chosen.size(),
        [&](int k, StackLinkWords &out) { return worker() && worker()->ReadLinkStatus(chosen[k], out); },
        [&](int k, uint32_t &ref, uint32_t &trig) {
            // Place k must receive the codes of the instrument one place before it, which are the
            // base codes plus that instrument's device index. With the order 0, 2, 1, place 2
            // expects 0x41424346 and 0x4546474A, those of device 2. The head has no expected
            // codes, so k starts at 1.
            ref = MultiDevHwCtrlThread::kRefCode + uint32_t(chosen[k - 1]);
            trig = MultiDevHwCtrlThread::kTrigCode + uint32_t(chosen[k - 1]);
        });
    m_fChainOk = v.ok();
    // Gives an empty string for a right input, so the warning names only the inputs at fault.
    auto text = [this](StackInputState s, const QString &prefix) {
        return s == kInputNotConnected ? prefix + tr("not connected")
               : s == kInputIncorrect  ? prefix + tr("connection incorrect")
                                       : QString();
    };

    const int okH = marks[kInputOk].height(), okW = marks[kInputOk].width();
    // One mark taller than the base picture, which is drawn half a mark down; that leaves room for
    // the lower mark to reach past the picture's edge.
    QPixmap canvas(base.width(), base.height() + okH);
    canvas.fill(Qt::transparent);
    QPainter p(&canvas);
    p.setFont(QFont(QStringLiteral("Arial"), 12));
    p.drawPixmap(0, okH / 2, base);
    if (m_fChainOk) {
        p.setPen(QColor(0, 128, 0));
        p.drawText(canvas.rect(), Qt::AlignRight | Qt::AlignBottom, tr("Connection OK"));
        lbStackWarning->hide();
    } else if (v.lastReported) {
        p.setPen(QColor(255, 0, 0));
        lbStackWarning->setText(
            JoinStackWarning(text(v.first, QStringLiteral("REF-IN ")), text(v.second, QStringLiteral("TRIG-IN "))));
        lbStackWarning->show();
    } else {
        p.setPen(QColor(255, 0, 0));
        p.drawText(canvas.rect(), Qt::AlignRight | Qt::AlignBottom, tr("Detecting") + QStringLiteral("..."));
        lbStackWarning->hide();
    }

    QString left, right;
    // Two instruments are always captioned. In a longer stack the captions show the pair on either
    // side of the failing link: failing 2 gives places 1 and 2. A longer chain without a failing
    // place leaves both captions blank.
    if (chosen.size() == 2) {
        left = QStringLiteral("S/N: ") + m_identities.value(chosen[0]);
        right = QStringLiteral("S/N: ") + m_identities.value(chosen[1]);
    } else if (v.failing > 0) {
        left = QStringLiteral("S/N: ") + m_identities.value(chosen[v.failing - 1]);
        right = QStringLiteral("S/N: ") + m_identities.value(chosen[v.failing]);
    }
    p.setPen(Qt::black);
    p.setFont(StackCaptionFont(left, right, kCaptionWidth));
    p.drawText(kLeftCaption, Qt::AlignCenter, left);
    p.drawText(kRightCaption, Qt::AlignCenter, right);

    // Faults blink: their marks are drawn on every other tick.
    const int x = kMarkX - okW / 2;
    const StackInputState states[] = {v.second, v.first};   // TRIG at the top, REF at the bottom
    const int tops[] = {10, base.height() - 9};
    for (int i = 0; i < 2; ++i)
        if (states[i] == kInputOk || !m_fBlink)
            p.drawPixmap(x, tops[i], marks[states[i]]);
    // Painting must be finished before the label takes its copy of the canvas.
    p.end();
    lbImageStack->setPixmap(canvas);
    lbImageStack->setFixedHeight(canvas.height());
    m_fBlink = !m_fBlink;
    applyOkRule();
}

void cMultiDevDlg::on_bnAuto_clicked()
{
    // Ctrl with the click accepts the order as it stands, without looking at the cabling or the OK
    // rule.
    if (keyboardModifiers().held() & Qt::ControlModifier) {
        if (m_stackOrder.size() > 1)
            saveOrder();
        StopCheck();
        accept();
        return;
    }
    if (!worker())
        return;
    // Keeps ticks from running inside the message box's event loop; the timer is started again at
    // the end on both outcomes.
    if (m_pTimer)
        m_pTimer->stop();
    struct Examined
    {
        int device;
        int upstream;   // -1: the head
    };
    QList<Examined> examined;
    // Doubles as the index into the message texts below; 0 means no fault. The first fault found
    // ends the scan.
    int error = 0;
    for (int d = 0; d < m_singleModel->rowCount() && error == 0; ++d) {
        // Instruments outside the present stack order are skipped, so detection reorders the stack
        // but does not add to it.
        if (!m_stackOrder.contains(m_identities.value(d)))
            continue;
        StackLinkStatus s;
        // A block that cannot be read is treated as zeros, which ends in error 1 below.
        if (!worker()->ReadLinkStatus(d, s))
            s = StackLinkStatus{};
        if (!s.reported()) {
            error = 1;
            break;
        }
        const uint32_t ref = s.firstInput(), trig = s.secondInput();
        int upstream = -1;
        // Both codes zero mean nothing is plugged in, which marks the head; exactly one zero means
        // a cable is missing.
        if ((ref == 0) != (trig == 0)) {
            error = 4;
        } else if (ref != 0) {
            // Signed 64-bit arithmetic lets a code below the base come out negative instead of
            // wrapping. A REF code of 0x41424346 gives device 2.
            const int64_t upRef = int64_t(ref) - MultiDevHwCtrlThread::kRefCode;
            const int64_t upTrig = int64_t(trig) - MultiDevHwCtrlThread::kTrigCode;
            if (upRef != upTrig)
                error = 2;
            upstream = int(upRef);
        }
        if (error == 0) {
            // No two instruments may share an upstream. The head's -1 counts as well, so two
            // instruments without any input also end here.
            for (const Examined &e : examined)
                if (e.upstream == upstream)
                    error = 3;
            examined.append({d, upstream});
        }
    }
    QStringList order;
    if (error == 0) {
        // Walk from the head; a walk that finds no next instrument has no chain to show.
        int current = -1;
        // Each step looks for the instrument fed by the one just placed. Upstreams of -1 for
        // device 0, 0 for device 2 and 2 for device 1 give the order 0, 2, 1. A ring has no -1 and
        // fails at the first step; the size bounds the walk.
        for (int j = 1; j <= examined.size() && error == 0; ++j) {
            auto next = std::find_if(examined.begin(), examined.end(), [&](const Examined &e) { return e.upstream == current; });
            if (next == examined.end()) {
                error = 4;
                break;
            }
            order << m_identities.value(next->device);
            current = next->device;
        }
    }
    if (error != 0) {
        static const char *const texts[] = {"", QT_TR_NOOP("Devices are still under initializing"),
                                            QT_TR_NOOP("REF and TRIG are connected to different devices"),
                                            QT_TR_NOOP("Detecting multiple devices were connected to the same device"),
                                            QT_TR_NOOP("REF or TRIG connection was missing")};
        QMessageBox box(QMessageBox::Warning, tr("Error"), tr(texts[error]), QMessageBox::Ok, this);
        modalDialogs().execMessageBox(box);
    } else {
        // Reached only after a complete walk, so a failed detection leaves the previous order in
        // place.
        m_stackOrder = order;
        RefreshStackRows(m_stackModel, m_stackOrder);
        m_iSelCount = m_stackOrder.size();
    }
    if (m_pTimer)
        m_pTimer->start(kCheckIntervalMs);
}

void cMultiDevDlg::saveOrder()
{
    // The constructor splits on the same comma.
    SaveUserEnv(QLatin1String(kOrderKey), m_stackOrder.join(QLatin1Char(',')));
}

void cMultiDevDlg::on_okButton_clicked()
{
    // An order of fewer than two is not written, so the last real stack stays stored.
    if (m_stackOrder.size() > 1)
        saveOrder();
    // Ends the check before the dialog reports its result, so the caller does not get instruments
    // that are still being polled.
    StopCheck();
    accept();
}

void cMultiDevDlg::on_CancelButton_clicked()
{
    // A selected count of 0 tells the caller that nothing was chosen.
    m_iSelCount = 0;
    StopCheck();
    reject();
}
