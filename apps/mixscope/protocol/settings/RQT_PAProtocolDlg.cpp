/*
 * Lists the protocols offered under the product mask beside the settings page of the selected one,
 * and makes the selected protocol the window's own on OK. Edits gather in m_pCopy, a working copy
 * of the window's settings set, which replaces that set only on OK. The session is the window's
 * own and is re-created for each row browsed, so any other ending must put the opening protocol
 * back. Leaving a row first stores its page's settings in the copy, then drops the page, and only
 * then changes the session. While m_iOutcome is -1 the ending is undecided, which keeps the
 * restore from running twice.
 */
#include "apps/mixscope/protocol/settings/RQT_PAProtocolDlg.h"

#include "apps/mixscope/protocol/archive/PAProtocolSettingsSet.h"
#include "apps/mixscope/protocol/pages/cCommonSetDlg.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"
#include "apps/mixscope/protocol/settings/PAProtocolDlgHost.h"
#include "apps/mixscope/services/binding/AnalyserPort.h"
#include "common/pictures/Pictures.h"
#include "core/seams/ModalDialogs.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace B = PAParamBlock;

namespace {

// Offsets into a parameter block: single bytes at 50 and 248, and a 32-bit value in bytes 28 to
// 31.
constexpr int kGraphicViewByte = 50;
constexpr int kSecondaryWaveformByte = 248;
constexpr int kIncludeWaveform = 28;

// A missing block, or one too short to hold the offset, reads as 0; offset 248 needs a block of at
// least 249 bytes.
uint8_t ByteAt(const PAProtocolSettingsSet &set, uint32_t id, int offset)
{
    const uint8_t *b = set.FindParamBlock(id);
    return b && set.ParamBlockSize(id) > offset ? b[offset] : 0;
}

} // namespace

RQT_PAProtocolDlg::RQT_PAProtocolDlg(PAProtocolDlgHost *window)
    : QDialog(window ? window->DialogParent() : nullptr), m_pWindow(window)
{
    InitPictures();
    BuildForm();
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    m_pRecentLabel->hide();
    m_pRecent->hide();
    setFixedSize(size());
    if (!m_pWindow)
        return;
    m_uOpeningId = m_pWindow->CurrentProtocolId();
    m_iSelectedId = int(m_uOpeningId);
    // Without a device no working copy is made and the list stays empty; the slots test m_pCopy to
    // cover this case.
    if (m_pWindow->FirstDeviceSlot() >= PAProtocolDlgHost::kNoSlot)
        return;

    PAProtocolSession *session = m_pWindow->ProtocolSession();
    if (const PAProtocolSettingsSet *own = m_pWindow->ProtocolSettings())
        m_pCopy = std::make_unique<PAProtocolSettingsSet>(session, *own);
    else
        m_pCopy = std::make_unique<PAProtocolSettingsSet>(session, 0);
    {
        // Filling the list must not browse: the current row is made below, once.
        const QSignalBlocker block(m_pList);
        for (int i = 0; i < m_pCopy->Count(); ++i) {
            const uint32_t id = m_pCopy->IdAt(i);
            if (!PAProtocolOffered(id, kProductMask))
                continue;
            auto *item = new QListWidgetItem(m_pCopy->Name(i), m_pList);
            // The id travels with the item because sorting breaks the link between a row and its
            // index in the set.
            item->setData(Qt::UserRole, id);
        }
        m_pList->sortItems(Qt::AscendingOrder);
        // With no current row, the setCurrentRow below is a real change even for row 0, so it
        // emits the signal and the page gets built.
        m_pList->setCurrentRow(-1);
    }
    // When the opening protocol is not offered, no row matches, and the dialog opens without a
    // selection or a page.
    for (int row = 0; row < m_pList->count(); ++row) {
        if (m_pList->item(row)->data(Qt::UserRole).toUInt() == m_uOpeningId) {
            m_pList->setCurrentRow(row);
            break;
        }
    }
    m_pTimer = new QTimer(this);
    connect(m_pTimer, &QTimer::timeout, this, &RQT_PAProtocolDlg::on_TimeOut);
    m_pTimer->start(kTimerMs);
    m_pApply->hide();
}

RQT_PAProtocolDlg::~RQT_PAProtocolDlg()
{
    if (m_pTimer)
        m_pTimer->stop();
    // The page is a child widget; left to the base class destructor, it would be deleted only
    // after members such as m_pCopy were gone.
    DropPage();
}

void RQT_PAProtocolDlg::BuildForm()
{
    setObjectName(QStringLiteral("RQT_PAProtocolDlg"));
    setWindowTitle(tr("Protocol Settings"));
    setWindowIcon(QIcon(QStringLiteral(":/icon/res/WZK_ ProtocolCfg.png")));
    resize(1032, 679);

    m_pList = new QListWidget(this);
    m_pList->setObjectName(QStringLiteral("protocolList"));
    m_pList->setFixedWidth(220);
    m_pGridWidget = new QWidget(this);
    m_pGridWidget->setObjectName(QStringLiteral("gridLayoutWidget"));
    m_pGrid = new QGridLayout(m_pGridWidget);
    m_pGrid->setObjectName(QStringLiteral("gridLayout"));
    m_pGrid->setContentsMargins(0, 0, 0, 0);

    const QFont arial(QStringLiteral("Arial"), 10);
    auto button = [&](const char *name, const QString &text, const char *icon) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setFont(arial);
        // Push buttons in a QDialog are auto-default by themselves, and Enter would press one of
        // them.
        b->setAutoDefault(false);
        if (icon)
            b->setIcon(QIcon(QLatin1String(icon)));
        return b;
    };
    m_pDefault = button("defaultButton", tr("Default"), ":/icon/res/WZK_BTN_DEFAULT.png");
    m_pApply = button("applyButton", tr("Apply"), nullptr);
    m_pOk = button("okButton", tr("OK"), ":/icon/res/WZK_BTN_OK.png");
    m_pCancel = button("CancelButton", tr("Cancel"), ":/icon/res/WZK_BTN_CANCEL.png");
    m_pRecentLabel = new QLabel(tr("Recent Settings"), this);
    m_pRecentLabel->setObjectName(QStringLiteral("LB_RecentSettings"));
    m_pRecent = new QComboBox(this);
    m_pRecent->setObjectName(QStringLiteral("CB_RecentSettings"));

    auto *top = new QHBoxLayout;
    top->addWidget(m_pList);
    top->addWidget(m_pGridWidget, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_pRecentLabel);
    buttons->addWidget(m_pRecent);
    buttons->addWidget(m_pDefault);
    buttons->addStretch(1);
    buttons->addWidget(m_pApply);
    buttons->addWidget(m_pOk);
    buttons->addWidget(m_pCancel);
    auto *all = new QVBoxLayout(this);
    all->addLayout(top, 1);
    all->addLayout(buttons);

    connect(m_pList, &QListWidget::currentRowChanged, this, &RQT_PAProtocolDlg::on_protocolList_currentRowChanged);
    connect(m_pList, &QListWidget::itemDoubleClicked, this, &RQT_PAProtocolDlg::on_protocolList_itemDoubleClicked);
    connect(m_pOk, &QPushButton::clicked, this, &RQT_PAProtocolDlg::on_okButton_clicked);
    connect(m_pApply, &QPushButton::clicked, this, &RQT_PAProtocolDlg::on_applyButton_clicked);
    connect(m_pDefault, &QPushButton::clicked, this, &RQT_PAProtocolDlg::on_defaultButton_clicked);
    connect(m_pCancel, &QPushButton::clicked, this, &RQT_PAProtocolDlg::on_CancelButton_clicked);
}

// Deletes the page at once, not through deleteLater, because callers go on to re-create the module
// behind it. Does nothing without a page, so it may be called repeatedly.
void RQT_PAProtocolDlg::DropPage()
{
    if (!m_pPage)
        return;
    m_pPage->hide();
    m_pGrid->removeWidget(m_pPage);
    disconnect(this, nullptr, m_pPage, nullptr);
    delete m_pPage;
    m_pPage = nullptr;
}

// Copies the session's current block into the working copy under m_iSelectedId. It must therefore
// run while the session still holds that protocol, before either of them moves on. When the
// session has no block to give, the stored one stays.
void RQT_PAProtocolDlg::StoreLiveBlock()
{
    if (!m_pWindow || !m_pCopy)
        return;
    std::vector<uint8_t> block(size_t(B::kMaxSize), 0);
    const int n = m_pWindow->ProtocolSession()->GetParamBlock(block.data(), B::kMaxSize);
    if (n > 0)
        m_pCopy->StoreParamBlock(uint32_t(m_iSelectedId), block.data(), std::min(n, B::kMaxSize));
}

void RQT_PAProtocolDlg::on_applyButton_clicked()
{
    // The connection is direct, so the page's SettingOK has finished by the time the block is read
    // on the next line.
    emit applyClick();
    StoreLiveBlock();
}

// Selects the protocol on the device, with the sample rate and the lowest capture option bit when
// the stored block is long enough to hold them, else by id alone.
void RQT_PAProtocolDlg::SelectOnDevice(uint32_t id, bool browsing)
{
    const int32_t slot = m_pWindow->FirstDeviceSlot();
    // The device has no SVID image of its own to browse with; its CAN image serves meanwhile.
    const uint32_t onDevice = browsing && id == kSvidProtocol ? kSvidBrowseProtocol : id;
    const uint8_t *stored = m_pCopy->FindParamBlock(id);
    if (stored && m_pCopy->ParamBlockSize(id) >= B::kCaptureOptions + 1) {
        uint64_t rate = B::Get<uint64_t>(stored, B::kSampleRate);
        // The limit applies only to what the device is told while browsing; the stored block keeps
        // its full rate, which OK then uses.
        if (browsing)
            rate = std::min(rate, kBrowseRateLimit);
        AnalyserPort::selectProtocolEx(slot, onDevice, rate, uint8_t(stored[B::kCaptureOptions] & 1));
    } else {
        AnalyserPort::selectProtocol(slot, onDevice);
    }
}

void RQT_PAProtocolDlg::on_protocolList_currentRowChanged(int currentRow)
{
    // m_iSelectedId still names the row being left, so the page's settings are stored under the
    // right id. This has to come before the new id is taken below.
    if (m_pPage) {
        on_applyButton_clicked();
        DropPage();
    }
    if (!m_pWindow || !m_pCopy)
        return;
    QListWidgetItem *item = m_pList->item(currentRow);
    m_iSelectedId = item ? int(item->data(Qt::UserRole).toUInt()) : -1;
    if (!item)
        return;
    const uint32_t id = uint32_t(m_iSelectedId);
    SelectOnDevice(id, true);

    PAProtocolSession *session = m_pWindow->ProtocolSession();
    session->Create(id);
    const uint8_t *stored = m_pCopy->FindParamBlock(id);
    // A missing block and one the module refuses are handled alike: the module goes back to its
    // defaults and the copy gets a fresh entry.
    if (!stored || !session->SetParamBlock(stored)) {
        session->SetParamBlock(nullptr);
        m_pCopy->PrepareEntry(id);
        if (const uint8_t *zeroed = m_pCopy->FindParamBlock(id)) {
            // The fresh entry keeps the waveform choice and stamp; the rest is the defaults.
            std::vector<uint8_t> live(size_t(B::kMaxSize), 0);
            const int n = session->GetParamBlock(live.data(), B::kMaxSize);
            const int size = m_pCopy->ParamBlockSize(id);
            // Both blocks must reach past the four bytes at kModelFlags, since these are read from
            // one and written to the other.
            if (n >= B::kModelFlags + 4 && size >= B::kModelFlags + 4) {
                B::Put<uint32_t>(live.data(), kIncludeWaveform, B::Get<uint32_t>(zeroed, kIncludeWaveform));
                B::Put<uint32_t>(live.data(), B::kModelFlags, B::Get<uint32_t>(zeroed, B::kModelFlags));
                session->SetParamBlock(live.data());
            }
        }
    }

    m_pPage = session->CreateSettingWidget(m_pWindow->FirstDeviceSlot());
    if (m_pPage) {
        m_pGrid->addWidget(m_pPage, 0, 0);
        m_pPage->show();
        // Direct connections make each emit return only after the page has acted, which the code
        // that reads the session's block right after okClick and applyClick relies on.
        connect(this, &RQT_PAProtocolDlg::okClick, m_pPage, &cCommonSetDlg::SettingOK, Qt::DirectConnection);
        connect(this, &RQT_PAProtocolDlg::cancelClick, m_pPage, &cCommonSetDlg::SettingCancel, Qt::DirectConnection);
        connect(this, &RQT_PAProtocolDlg::applyClick, m_pPage, &cCommonSetDlg::SettingOK, Qt::DirectConnection);
        connect(this, &RQT_PAProtocolDlg::defaultClick, m_pPage, &cCommonSetDlg::SettingDefault,
                Qt::DirectConnection);
    }
}

void RQT_PAProtocolDlg::on_okButton_clicked()
{
    if (!m_pList->currentItem())
        return;
    if (!m_pWindow || !m_pCopy) {
        close();
        return;
    }
    // Asked before anything changes, so that Cancel in the question leaves the dialog open with
    // its page and selection intact.
    if (m_pWindow->HasModifiedRecords()) {
        QMessageBox box(QMessageBox::Warning, tr("Protocol Analyzer"),
                        tr("The record has been modified.\n\nDo you want to save your changes?"),
                        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Save);
        const int answer = modalDialogs().execMessageBox(box);
        if (answer == QMessageBox::Cancel)
            return;
        if (answer == QMessageBox::Save)
            m_pWindow->SaveModifiedRecords();
    }
    // Set before the dialog ends, so neither reject nor closeEvent will restore the opening
    // protocol over the new one.
    m_iOutcome = 1;
    emit okClick();
    StoreLiveBlock();
    // The page reads the module that is about to be made again.
    DropPage();

    const uint32_t id = uint32_t(m_iSelectedId);
    // Now the protocol's own device image and full rate are selected, in place of the browsing
    // substitutes.
    SelectOnDevice(id, false);
    PAProtocolSession *session = m_pWindow->ProtocolSession();
    m_pWindow->SelectProtocol(session, m_iSelectedId);
    if (const uint8_t *stored = m_pCopy->FindParamBlock(id)) {
        // SelectProtocol makes the module afresh, so the settings just stored have to be handed to
        // it again.
        session->SetParamBlock(stored);
        m_pWindow->SetDisplayKind(ByteAt(*m_pCopy, id, kGraphicViewByte) != 0);
    }
    m_pWindow->SetFWID(id, ByteAt(*m_pCopy, id, kSecondaryWaveformByte) != 0);
    // From here the window's set holds the edits of every row visited, not only those of the
    // chosen protocol.
    m_pWindow->AssignProtocolSettings(*m_pCopy);
    m_pWindow->ClearGraphicItem();
    m_pWindow->SetModel();
    accept();
}

void RQT_PAProtocolDlg::Restore()
{
    // The page hears of the cancel while it and its module still exist; only then is it dropped
    // and the session re-created for the opening id.
    emit cancelClick();
    DropPage();
    if (!m_pWindow)
        return;
    m_iSelectedId = int(m_uOpeningId);
    PAProtocolSession *session = m_pWindow->ProtocolSession();
    session->Create(m_uOpeningId);
    // The window's own block, not the working copy's: the copy holds what was edited.
    const PAProtocolSettingsSet *own = m_pWindow->ProtocolSettings();
    // Without a set or a stored block for the opening id, the module stays as Create left it and
    // the graphic item is not restored.
    if (const uint8_t *stored = own ? own->FindParamBlock(m_uOpeningId) : nullptr) {
        session->SetParamBlock(stored);
        m_pWindow->RestoreGraphicItem();
    }
}

void RQT_PAProtocolDlg::on_CancelButton_clicked()
{
    // Must precede reject(), which would otherwise find -1 and restore a second time.
    m_iOutcome = 0;
    Restore();
    reject();
}

void RQT_PAProtocolDlg::reject()
{
    // Escape and the title bar's close end the dialog as Cancel does.
    if (m_iOutcome == -1) {
        m_iOutcome = 0;
        Restore();
    }
    QDialog::reject();
}

void RQT_PAProtocolDlg::closeEvent(QCloseEvent *e)
{
    if (m_iOutcome == -1) {
        m_iOutcome = 0;
        Restore();
    }
    // QDialog's handler calls reject() on a visible dialog; with the outcome already 0, that call
    // only closes it.
    QDialog::closeEvent(e);
    e->accept();
}
