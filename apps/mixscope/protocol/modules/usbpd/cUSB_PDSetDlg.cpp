/*
 * Shows the parameter block in a form and writes it back on request. The constructor copies the
 * block's values into the widgets, which hold all edits until SettingOK stores them;
 * SettingDefault changes the widgets alone. The VDM definitions take another path: their text box
 * is read-only, and the text lives in a file that is opened outside the dialog and read again with
 * "Refresh".
 */
#include "apps/mixscope/protocol/modules/usbpd/cUSB_PDSetDlg.h"

#include "apps/mixscope/protocol/modules/usbpd/PDVdmDefinitions.h"
#include "apps/mixscope/protocol/modules/usbpd/cUSB_PDParam.h"
#include "apps/mixscope/protocol/pages/PAPageHelpers.h"
#include "apps/mixscope/protocol/params/PAParamBlock.h"
#include "apps/mixscope/protocol/session/PASettingsFolder.h"
#include "apps/mixscope/widgets/cChannelWidget.h"
#include "apps/mixscope/widgets/cThresWidget.h"
#include "common/usbpd/UsbPdVdmText.h"
#include "core/seams/Desktop.h"

#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QUrl>

namespace B = PAParamBlock;
namespace P = USB_PDParamBlock;

// The parameter set must exist and outlive the dialog: its block is read here at once, without a
// null check, and written in SettingOK through the same pointer.
cUSB_PDSetDlg::cUSB_PDSetDlg(cUSB_PDParam *param, QWidget *parent) : m_pParam(param)
{
    setParent(parent);
    setObjectName(QStringLiteral("cUSB_PDSetDlg"));
    setWindowTitle(QStringLiteral("Dialog"));
    resize(800, 640);
    setFont(QFont(QStringLiteral("Arial"), 10));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    uint8_t *b = m_pParam->Block();

    auto *channelHost = new QWidget(this);
    channelHost->setGeometry(10, 10, 701, 291);
    auto *channelGrid = new QGridLayout(channelHost);
    channelGrid->setObjectName(QStringLiteral("m_ChannelGridLayout"));
    channelGrid->setContentsMargins(0, 0, 0, 0);
    channelGrid->addWidget(m_pChannel);
    m_pChannel->DetectChannelCount = 11;
    // The threshold widget is handed to the channel widget here, though it gets its place in the
    // layout only at the end of the constructor.
    m_pChannel->Init(PAChannelWidgetMode(B::Get<uint32_t>(b, B::kProtocolId)), 2, 0, m_pThres, false, false);
    m_pChannel->SetTitle(tr("USB PD Ver. 1.0, Rev. 3.1"));
    m_pChannel->SetChannelLabel(0, tr("CC1"));
    m_pChannel->SetChannelLabel(1, tr("CC2"));
    m_pChannel->SetRowChannel(0, int(B::Get<uint32_t>(b, P::kCc1)));
    m_pChannel->SetRowChannel(1, int(B::Get<uint32_t>(b, P::kCc2)));
    m_pChannel->EnableBitRate(tr("Data Rate:"), true, 4);
    m_pChannel->SetBitRate(B::Get<int32_t>(b, P::kBitRate));

    auto *options = new QGroupBox(tr("Options"), this);
    options->setObjectName(QStringLiteral("groupBox_3"));
    options->setGeometry(20, 300, 681, 221);
    m_edVDM = new QPlainTextEdit(options);
    m_edVDM->setObjectName(QStringLiteral("m_edVDM"));
    m_edVDM->setGeometry(10, 30, 661, 151);
    m_edVDM->setReadOnly(true);
    m_edVDM->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_edVDM->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_edVDM->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *row = new QWidget(options);
    row->setGeometry(10, 180, 661, 31);
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    m_ckVDM = new QCheckBox(tr("VDM"), row);
    m_ckVDM->setObjectName(QStringLiteral("m_ckVDM"));
    m_bnEditCustom = new QPushButton(tr("Edit..."), row);
    m_bnEditCustom->setObjectName(QStringLiteral("m_bnEditCustom"));
    m_bnRefreshCustom = new QPushButton(tr("Refresh"), row);
    m_bnRefreshCustom->setObjectName(QStringLiteral("m_bnRefreshCustom"));
    rowLayout->addWidget(m_ckVDM);
    rowLayout->addWidget(m_bnEditCustom);
    rowLayout->addWidget(m_bnRefreshCustom);

    // Kept in the block for the instrument, but not offered.
    m_CK_5b = new QCheckBox(tr("Show 5b value"), this);
    m_CK_5b->setObjectName(QStringLiteral("m_CK_5b"));
    m_CK_5b->setGeometry(720, 320, 141, 19);
    m_CK_5b->hide();
    // Although hidden, the box carries the stored option through the dialog: SettingOK writes its
    // state back, so without this line each OK would clear the option.
    m_CK_5b->setChecked(b[P::kShow5b] != 0);

    // With the option off the built-in definitions are shown; a file the user edited is kept.
    if (!b[P::kVdm]) {
        // Creates the file if there is none, so that "Edit..." has something to open once the
        // option is ticked.
        EnsureDefinitionFile();
        m_edVDM->setPlainText(QString::fromUtf8(kUsbPdVdmDefaultText, int(kUsbPdVdmDefaultTextSize)).remove(QLatin1Char('\r')));
    } else {
        showFile();
    }
    m_ckVDM->setChecked(b[P::kVdm] != 0);
    // Setting the check box from code does not emit clicked, so the handler is called by hand to
    // bring the text box and buttons into line with it.
    on_m_ckVDM_clicked();

    auto *thresHost = new QWidget(this);
    thresHost->setGeometry(10, 530, 701, 101);
    auto *grid = new QGridLayout(thresHost);
    grid->setContentsMargins(0, 0, 0, 0);
    auto *thresGrid = new QGridLayout;
    thresGrid->setObjectName(QStringLiteral("m_ThresGridLayout"));
    grid->addLayout(thresGrid, 0, 0);
    grid->addLayout(new QGridLayout, 0, 1);
    grid->setColumnStretch(0, 7);
    grid->setColumnStretch(1, 1);
    thresGrid->addWidget(m_pThres);
    m_pThres->SetThresEnabled(b[P::kLocked] == 0);
    m_pThres->SetThreshold(B::Get<uint16_t>(b, P::kThreshold));

    connect(m_ckVDM, &QCheckBox::clicked, this, &cUSB_PDSetDlg::on_m_ckVDM_clicked);
    connect(m_bnEditCustom, &QPushButton::clicked, this, &cUSB_PDSetDlg::on_m_bnEditCustom_clicked);
    connect(m_bnRefreshCustom, &QPushButton::clicked, this, &cUSB_PDSetDlg::on_m_bnRefreshCustom_clicked);
    WatchChildWidgets(this);
    // Cleared last, because filling in the stored values above is not an edit by the user.
    m_u8Changed = m_u8Changed2 = 0;
}

cUSB_PDSetDlg::~cUSB_PDSetDlg() = default;

QString cUSB_PDSetDlg::DefinitionPath() { return PDVdmDefinitions::Path(); }

// True when the file is there afterwards, whether it was found or has just been written. An
// existing file is not opened or compared, so a changed built-in text does not reach users who
// already have one.
bool cUSB_PDSetDlg::EnsureDefinitionFile()
{
    const QString path = DefinitionPath();
    if (QFile::exists(path))
        return true;
    // Brings the text to CR LF line ends whatever it was built with: "a\nb" and "a\r\nb" both
    // become "a\r\nb\r\n". Existing CRs are taken out first, as they would otherwise be doubled.
    QByteArray text;
    for (const QByteArray &line : QByteArray(kUsbPdVdmDefaultText, int(kUsbPdVdmDefaultTextSize)).split('\n'))
        text += QByteArray(line).replace('\r', QByteArray()) + "\r\n";
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failure leaves no
    // half-written definitions behind. An error in write needs no check of its own, since commit
    // then returns false.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text);
    return file.commit();
}

// When the file cannot be opened the box keeps the text it had, which is none if this is the first
// call.
void cUSB_PDSetDlg::showFile()
{
    QFile file(DefinitionPath());
    if (file.open(QIODevice::ReadOnly))
        m_edVDM->setPlainText(QString::fromUtf8(file.readAll()));
}

// Stores the widgets' values in the block, and with them some fields that have no widget in use
// and get fixed values. A block loaded with another sample rate, for example, is back at 10 MHz
// after an OK.
void cUSB_PDSetDlg::SettingOK()
{
    cChannelWidget::StopDataRateDetect();
    uint8_t *b = m_pParam->Block();
    const int cc1 = m_pChannel->GetRowChannel(0), cc2 = m_pChannel->GetRowChannel(1);
    B::Put<uint32_t>(b, P::kCc1, uint32_t(cc1));
    B::Put<uint32_t>(b, P::kCc2, uint32_t(cc2));
    // One bit per channel: CC1 on 0 and CC2 on 1 give 3, and both on the same channel give a
    // single bit. The & 31 keeps the shift within the 32-bit mask, as a larger one would be
    // undefined.
    B::Put<uint32_t>(b, P::kChannelMask, (1u << (cc2 & 31)) | (1u << (cc1 & 31)));
    B::Put<uint64_t>(b, P::kSecondMask, 0);
    B::Put<int32_t>(b, P::kBitRate, m_pChannel->GetBitRate());
    b[P::kShow5b] = m_CK_5b->isChecked() ? 1 : 0;
    b[P::kVdm] = m_ckVDM->isChecked() ? 1 : 0;
    // Only the count is cleared; the entries keep their old bytes, so a reader of the list has to
    // go by the count.
    B::Put<uint32_t>(b, P::kSvidCount, 0);
    b[P::kLocked] = 0;
    B::Put<uint32_t>(b, P::kFwConstant, 6);
    B::Put<uint16_t>(b, P::kThreshold, uint16_t(m_pThres->GetThreshold()));
    B::Put<uint64_t>(b, P::kSampleRate, P::kDefaultRate);
    b[P::kLayoutMark] = P::kLayoutMarkValue;
    m_u8Changed = 0;
}

// Touches the widgets only, so the block keeps its old values until SettingOK. The channels 0 and
// 1, the 500 mV and the bit rate repeat what cUSB_PDParam::SetDefaults writes and have to be
// changed together with it.
void cUSB_PDSetDlg::SettingDefault()
{
    m_pChannel->SetRowChannel(0, 0);
    m_pChannel->SetRowChannel(1, 1);
    m_pThres->SetThreshold(500);
    m_CK_5b->setChecked(false);
    m_pChannel->SetBitRate(P::kDefaultBitRate);
    m_ckVDM->setChecked(false);
    on_m_ckVDM_clicked();
}

// Enables the text box and its buttons to match the tick but leaves the text as it is; after the
// option is turned on, "Refresh" is what loads the file.
void cUSB_PDSetDlg::on_m_ckVDM_clicked()
{
    const bool on = m_ckVDM->isChecked();
    m_edVDM->setEnabled(on);
    m_bnEditCustom->setEnabled(on);
    m_bnRefreshCustom->setEnabled(on);
}

// The file is not watched, so what the user saves there appears in the box only after "Refresh" or
// when a new dialog reads it.
void cUSB_PDSetDlg::on_m_bnEditCustom_clicked() { desktop().openUrl(QUrl::fromLocalFile(DefinitionPath())); }

void cUSB_PDSetDlg::on_m_bnRefreshCustom_clicked() { showFile(); }
