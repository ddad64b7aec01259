/*
 * Shows the I3C settings held in a cI3CParam block as form controls and writes them back when the
 * page is confirmed. The constructor builds the widgets, fills them from the block, adds the
 * static address boxes and connects the slots by object name. Edits wait in the controls until
 * SettingOK stores them, except the trigger packet, which goes into the block as soon as its own
 * dialog is accepted. The custom static addresses live outside the block: they are read from a
 * side file on opening and written to it on confirmation.
 */
#include "apps/mixscope/protocol/modules/i3c/I3CSetDlg.h"

#include "apps/mixscope/protocol/modules/i3c/cI3CParam.h"
#include "apps/mixscope/protocol/pages/PAPacketDialogs.h"
#include "apps/mixscope/protocol/pages/PAPageHelpers.h"
#include "apps/mixscope/widgets/cChannelWidget.h"
#include "apps/mixscope/widgets/cThresWidget.h"
#include "common/triggers/BitPattern.h"
#include "core/seams/ModalDialogs.h"
#include "core/seams/UserWarnings.h"
#include "platform/files/PlaceFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstring>

namespace B = PAParamBlock;
namespace P = I3CParamBlock;

// The page borrows param and does not delete it, so param must outlive the page. BuildForm has to
// run before the block is read, because the code after it uses the layouts and check boxes created
// there.
I3CSetDlg::I3CSetDlg(cI3CParam *param, QWidget *parent) : m_pParam(param)
{
    // setParent can itself change the window flags, so the help button hint is removed after it.
    setParent(parent);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    BuildForm();
    uint8_t *b = m_pParam->Block();
    m_ChannelGridLayout->addWidget(m_pChannel);
    m_pChannel->DetectChannelCount = 17;
    // The rate index is forced to 2 whatever the block held; SettingOK stores the same value.
    B::Put<int32_t>(b, P::kRateIndex, 2);
    m_pChannel->Init(PAChannelWidgetMode(B::Get<uint32_t>(b, B::kProtocolId)), 2, 6, m_pThres, false, false);
    m_pChannel->SetTitle(QStringLiteral("MIPI I3C Ver. 1.2"));
    m_pChannel->SetChannelLabel(0, QStringLiteral("SCL"));
    m_pChannel->SetChannelLabel(1, QStringLiteral("SDA"));
    const bool ext = m_pParam->ExtPort();
    // The page always works on the LA port; a block stored for the extended port opens on the
    // first two LA channels.
    m_pChannel->SetLAPort(false);
    m_pChannel->SetRowChannel(0, ext ? 0 : B::Get<int32_t>(b, P::kScl));
    m_pChannel->SetRowChannel(1, ext ? 1 : B::Get<int32_t>(b, P::kSda));

    ckI3Cpacket->setChecked(b[P::kPacketOn] != 0);
    for (int i = 0; i < 6; ++i)
        ckTE[i]->setChecked(b[P::kTe0 + i] != 0);
    ckCRCErr->setChecked(b[P::kCrcErr] != 0);
    ckParityErr->setChecked(b[P::kParityErr] != 0);
    ckPreambleErr->setChecked(b[P::kPreambleErr] != 0);
    ckReadDdrNack->setChecked(b[P::kReadNack] != 0);
    // The stored mode serves directly as a combo index. A value outside the list falls back to the
    // first entry: with five entries, both 5 and -1 show "I3C SDR Mode".
    const int32_t startup = B::Get<int32_t>(b, P::kStartupMode);
    cbStartup->setCurrentIndex(startup >= 0 && startup < cbStartup->count() ? startup : 0);

    m_ThresGridLayout->addWidget(m_pThres);
    m_pThres->SetThresEnabled(!ext);
    m_pThres->SetThreshold(B::Get<uint16_t>(b, B::kThreshold134));
    bnI3Cpacket->setText(PacketLabel());
    WatchChildWidgets(this);
    // setChecked emits no clicked signal, so the check box's slot has not run for the loaded state
    // and the button is enabled or disabled here.
    bnI3Cpacket->setEnabled(ckI3Cpacket->isChecked());
    // The boxes must exist before the saved addresses can tick them. The panel must also precede
    // connectSlotsByName, which finds only children that already exist, among them the two address
    // buttons.
    BuildStaticAddressPanel();
    LoadCustomStaticAddresses();
    // The slots by their objects' names: the packet controls and the two address buttons.
    QMetaObject::connectSlotsByName(this);
}

I3CSetDlg::~I3CSetDlg() = default;

// Creates the controls and layouts without values. The object names are functional:
// connectSlotsByName pairs ckI3Cpacket and bnI3Cpacket with slots spelled on_name_signal, so
// renaming one side alone drops the connection at run time without a compile error.
void I3CSetDlg::BuildForm()
{
    resize(800, 640);
    auto *layout = new QVBoxLayout(this);
    m_ChannelGridLayout = new QGridLayout();
    m_ChannelGridLayout->setObjectName(QStringLiteral("m_ChannelGridLayout"));
    layout->addLayout(m_ChannelGridLayout);

    auto *startup = new QGroupBox(QStringLiteral("Startup Mode"), this);
    auto *startupLayout = new QHBoxLayout(startup);
    cbStartup = new QComboBox(startup);
    cbStartup->setObjectName(QStringLiteral("cbStartup"));
    // The position in this list is the number stored as the startup mode, so reordering the
    // entries would change the meaning of saved blocks.
    cbStartup->addItems({QStringLiteral("I3C SDR Mode"), QStringLiteral("I2C Mode"), QStringLiteral("I3C HDR-DDR mode"),
                         QStringLiteral("I3C HDR-TSP mode"), QStringLiteral("I3C HDR-TSL mode")});
    startupLayout->addWidget(cbStartup);
    layout->addWidget(startup);

    auto *trigOn = new QGroupBox(QStringLiteral("Trigger On"), this);
    trigOn->setObjectName(QStringLiteral("gbTrigOn"));
    auto *trigLayout = new QVBoxLayout(trigOn);
    triggerTabWidget = new QTabWidget(trigOn);
    triggerTabWidget->setObjectName(QStringLiteral("triggerTabWidget"));
    const auto box = [](QWidget *parent, const char *name, const QString &text) {
        auto *c = new QCheckBox(text, parent);
        c->setObjectName(QString::fromLatin1(name));
        return c;
    };
    // The three tab pages are created without a parent; addTab later hands them to the tab widget,
    // which then owns them.
    auto *sdr = new QWidget();
    sdr->setObjectName(QStringLiteral("sdrErrorTab"));
    auto *sdrLayout = new QHBoxLayout(sdr);
    static const char *const kTeNames[6] = {"ckTE0", "ckTE1", "ckTE2", "ckTE3", "ckTE4", "ckTE5"};
    // Box i belongs to the block byte at kTe0 + i, both on loading and on saving, so the names
    // must stay in this order.
    for (int i = 0; i < 6; ++i) {
        ckTE[i] = box(sdr, kTeNames[i], QStringLiteral("TE%1").arg(i));
        sdrLayout->addWidget(ckTE[i]);
    }
    auto *hdr = new QWidget();
    hdr->setObjectName(QStringLiteral("hdrErrorTab"));
    auto *hdrLayout = new QHBoxLayout(hdr);
    ckCRCErr = box(hdr, "ckCRCErr", QStringLiteral("CRC"));
    ckParityErr = box(hdr, "ckParityErr", QStringLiteral("Parity"));
    ckPreambleErr = box(hdr, "ckPreambleErr", QStringLiteral("Preamble"));
    ckReadDdrNack = box(hdr, "ckReadDdrNack", QStringLiteral("Read NACK"));
    for (QCheckBox *c : {ckCRCErr, ckParityErr, ckPreambleErr, ckReadDdrNack})
        hdrLayout->addWidget(c);
    auto *packet = new QWidget();
    packet->setObjectName(QStringLiteral("packetTriggerTab"));
    auto *packetLayout = new QHBoxLayout(packet);
    ckI3Cpacket = box(packet, "ckI3Cpacket", QStringLiteral("I3C Packet"));
    bnI3Cpacket = new QToolButton(packet);
    bnI3Cpacket->setObjectName(QStringLiteral("bnI3Cpacket"));
    bnI3Cpacket->setIcon(QIcon(QStringLiteral(":/icon/res/WZK_BN_ADV.png")));
    bnI3Cpacket->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    packetLayout->addWidget(ckI3Cpacket);
    packetLayout->addWidget(bnI3Cpacket);
    packetLayout->addStretch();
    triggerTabWidget->addTab(sdr, QStringLiteral("SDR Error"));
    triggerTabWidget->addTab(hdr, QStringLiteral("HDR-DDR Error"));
    triggerTabWidget->addTab(packet, QStringLiteral("Packet"));
    triggerTabWidget->setCurrentWidget(packet);
    trigLayout->addWidget(triggerTabWidget);
    layout->addWidget(trigOn);

    glStaticAddr = new QGridLayout();
    glStaticAddr->setObjectName(QStringLiteral("glStaticAddr"));
    // The stretch factor of 1 gives the address list the spare height of the page; the other rows
    // have none.
    layout->addLayout(glStaticAddr, 1);
    m_ThresGridLayout = new QGridLayout();
    m_ThresGridLayout->setObjectName(QStringLiteral("m_ThresGridLayout"));
    layout->addLayout(m_ThresGridLayout);
    gridLayout_VoltDetect = new QGridLayout();
    gridLayout_VoltDetect->setObjectName(QStringLiteral("gridLayout_VoltDetect"));
    layout->addLayout(gridLayout_VoltDetect);
}

// Fills glStaticAddr with a button row and a scrollable grid of check boxes, and records the boxes
// in m_boxes, the list that the load, save, select and clear code walks.
void I3CSetDlg::BuildStaticAddressPanel()
{
    // takeAt passes ownership of the item to the caller. An item's widget is not deleted with it,
    // so the two are deleted separately.
    while (QLayoutItem *item = glStaticAddr->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Deleting the scroll area also deletes the boxes inside it, so the pointers to them must go
    // before new ones are added.
    m_boxes.clear();
    auto *head = new QHBoxLayout();
    head->addWidget(new QLabel(QStringLiteral("Static Address List:"), this));
    head->addStretch();
    btnSelectAllI2C = new QPushButton(QStringLiteral("Select All"), this);
    btnClearAllI2C = new QPushButton(QStringLiteral("Clear All"), this);
    btnSelectAllI2C->setObjectName(QStringLiteral("btnSelectAllI2C"));
    btnClearAllI2C->setObjectName(QStringLiteral("btnClearAllI2C"));
    head->addWidget(btnSelectAllI2C);
    head->addWidget(btnClearAllI2C);
    glStaticAddr->addLayout(head, 0, 0);
    auto *area = new QScrollArea(this);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setWidgetResizable(true);
    auto *content = new QWidget();
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(5, 5, 5, 5);
    // The range 0x08 to 0x77 gives 112 boxes in 14 rows of 8. Address 0x1A, for example, has k =
    // 18 and lands in row 2, column 2, with the text "1A"; address 8 is padded to "08".
    for (int a = 0x08; a <= 0x77; ++a) {
        auto *c = new QCheckBox(QString::number(a, 16).rightJustified(2, QLatin1Char('0')).toUpper(), content);
        // The numeric address travels with the box, so loading and saving need not parse its text.
        c->setProperty("address", a);
        const int k = a - 0x08;
        grid->addWidget(c, k / 8, k % 8);
        m_boxes.append(c);
    }
    area->setWidget(content);
    glStaticAddr->addWidget(area, 1, 0);
}

// Ticks the boxes named by the side file, one address per byte. An absent or unreadable file
// leaves the boxes as they are, and nothing is ever unticked here.
void I3CSetDlg::LoadCustomStaticAddresses()
{
    const QString path = I3CCustomStaticAddrPath();
    if (path.isEmpty())
        return;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return;
    // A list of a few addresses; a longer file holds no more that a box could show.
    const QByteArray bytes = f.read(65536);
    for (char ch : bytes) {
        // A byte with the top bit set is no 7-bit address and is skipped. One without a box, such
        // as 0x05, simply finds no match, and a repeated address ticks the same box again.
        const uint8_t a = uint8_t(ch);
        if (a & 0x80)
            continue;
        for (QCheckBox *c : m_boxes)
            if (c->property("address").toInt() == a) {
                c->setChecked(true);
                break;
            }
    }
}

QList<uint8_t> I3CSetDlg::CheckedStaticAddresses() const
{
    QList<uint8_t> out;
    for (QCheckBox *c : m_boxes)
        if (c->isChecked())
            out.append(uint8_t(c->property("address").toInt()));
    return out;
}

// Builds the button text from the packet in the block, not from a widget, so the block must be
// updated before this is called. A mask bit of 0 means the value bit does not matter; a mask of 0
// as a whole reads "Any".
QString I3CSetDlg::PacketLabel() const
{
    const uint8_t *packet = m_pParam->Block() + P::kPacket;
    const uint8_t value = packet[2], mask = packet[5];
    if (mask == 0)
        return QStringLiteral("CMD:Any");
    jx::triggers::BitPattern pattern;
    pattern.length = 8;
    // The pattern is written from the highest bit down. Value 0x25 with mask 0xF0 gives
    // "0010XXXX", which toText then turns into base 16 text.
    for (int bit = 7; bit >= 0; --bit)
        pattern.characters[7 - bit] = ((mask >> bit) & 1) ? (((value >> bit) & 1) ? '1' : '0') : 'X';
    pattern.characters[8] = '\0';
    char text[jx::triggers::BitPattern::kMaxLength + 2] = {};
    pattern.toText(text, 16);
    return QStringLiteral("CMD:") + QString::fromLatin1(text);
}

// Runs on user clicks only. Unticking hides the command text but leaves the packet bytes in the
// block.
void I3CSetDlg::on_ckI3Cpacket_clicked(bool checked)
{
    bnI3Cpacket->setEnabled(checked);
    if (!checked)
        bnI3Cpacket->setText(QStringLiteral("..."));
}

// Edits the packet in its own modal dialog. Without a factory or a dialog nothing happens, and the
// copy back to the block is made only on acceptance.
void I3CSetDlg::on_bnI3Cpacket_clicked()
{
    const PAPacketDialogFactory &factory = PAPacketDialogFactoryFor(PAPacketDialogKind::I3c);
    if (!factory)
        return;
    uint8_t *b = m_pParam->Block();
    uint8_t block[128] = {};
    // Byte 119 of the scratch block passes on whether a packet has been set before.
    block[119] = b[P::kPacketSet] ? 1 : 0;
    std::unique_ptr<PAPacketDialog> dlg = factory(b + P::kPacket, block, this);
    if (!dlg || !dlg->Dialog())
        return;
    dlg->Dialog()->setWindowTitle(QStringLiteral("MIPI I3C Trigger Settings"));
    if (modalDialogs().execDialog(*dlg->Dialog()) == QDialog::Accepted) {
        // The packet is copied first because PacketLabel reads it from the block. The tick itself
        // reaches the block only in SettingOK.
        std::memcpy(b + P::kPacket, dlg->Condition(), P::kPacketSize);
        b[P::kPacketSet] = 1;
        bnI3Cpacket->setText(PacketLabel());
        ckI3Cpacket->setChecked(true);
    }
}

void I3CSetDlg::on_btnSelectAllI2C_clicked()
{
    for (QCheckBox *c : m_boxes)
        c->setChecked(true);
}

void I3CSetDlg::on_btnClearAllI2C_clicked()
{
    for (QCheckBox *c : m_boxes)
        c->setChecked(false);
}

// Writes the controls to the block, then the two side files. A failed file write only warns and
// does not undo what the block already holds.
void I3CSetDlg::SettingOK()
{
    cChannelWidget::StopDataRateDetect();
    uint8_t *b = m_pParam->Block();
    b[P::kExtPort] = m_pChannel->IsExtendedPort() ? 1 : 0;
    const int scl = m_pChannel->GetRowChannel(0);
    const int sda = m_pChannel->GetRowChannel(1);
    B::Put<int32_t>(b, P::kScl, scl);
    B::Put<int32_t>(b, P::kSda, sda);
    // One bit per used channel: SCL 3 and SDA 5 give 0x28, and the same channel on both rows gives
    // a single bit. A channel outside 0 to 31 adds none.
    uint64_t mask = 0;
    for (int ch : {scl, sda})
        if (ch >= 0 && ch < 32)
            mask |= uint64_t(1) << ch;
    B::Put<uint64_t>(b, B::kChannelMask, mask);
    B::Put<uint64_t>(b, B::kSecondMask, 0);
    b[P::kPacketOn] = ckI3Cpacket->isChecked() ? 1 : 0;
    for (int i = 0; i < 6; ++i)
        b[P::kTe0 + i] = ckTE[i]->isChecked() ? 1 : 0;
    b[P::kCrcErr] = ckCRCErr->isChecked() ? 1 : 0;
    b[P::kParityErr] = ckParityErr->isChecked() ? 1 : 0;
    b[P::kPreambleErr] = ckPreambleErr->isChecked() ? 1 : 0;
    b[P::kReadNack] = ckReadDdrNack->isChecked() ? 1 : 0;
    // The index and the sample rate describe the same choice, so both must use entry 2.
    B::Put<int32_t>(b, P::kRateIndex, 2);
    B::Put<int64_t>(b, B::kSampleRate, kI3CSampleRates[2]);
    B::Put<int32_t>(b, P::kMarker, 5);
    const int mv = m_pThres->GetThreshold();
    B::Put<uint16_t>(b, B::kThreshold134, uint16_t(mv));
    B::Put<uint16_t>(b, B::kThreshold2, uint16_t(mv));
    // currentIndex is -1 when nothing is selected, which is stored as mode 0.
    B::Put<int32_t>(b, P::kStartupMode, std::max(0, cbStartup->currentIndex()));

    // Both side files are rewritten whole on every confirmation; one that cannot be written keeps
    // its old bytes, and the user is told.
    auto keep = [this](const QString &path, const QByteArray &bytes) {
        std::string error;
        if (!jxfiles::writeWholeFile(path.toStdString(), bytes.constData(), size_t(bytes.size()), error))
            WarnUser(tr("MIPI I3C Settings"),
                     tr("The static addresses could not be saved: %1").arg(QString::fromStdString(error)));
    };
    const QString statPath = I3CStatAddrPath();
    // This file takes the address bytes straight from the block; the check boxes do not affect it.
    if (!statPath.isEmpty())
        keep(statPath, QByteArray(reinterpret_cast<const char *>(b + P::kStaticAddr), P::kStaticAddrSize));
    const QString customPath = I3CCustomStaticAddrPath();
    // Without boxes there is no selection to save, and writing would replace the saved list with
    // nothing. With boxes but no ticks the list is meant to be empty and is written so.
    if (!m_boxes.isEmpty() && !customPath.isEmpty()) {
        QByteArray bytes;
        for (uint8_t a : CheckedStaticAddresses())
            bytes.append(char(a));
        keep(customPath, bytes);
    }
    m_u8Changed = m_u8Changed2 = 0;
}

// Resets channels, threshold and startup mode in the controls only; the block changes when
// SettingOK runs. Triggers, packet and static addresses keep their state.
void I3CSetDlg::SettingDefault()
{
    m_pChannel->SetLAPort(false);
    m_pChannel->SetRowChannel(0, 0);
    m_pChannel->SetRowChannel(1, 1);
    m_pThres->SetThreshold(900);
    m_pThres->SetThresEnabled(true);
    cbStartup->setCurrentIndex(0);
}
