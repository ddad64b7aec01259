/*
 * Runs a settings page directly on one parameter block, reading and writing fixed offsets through
 * Get and Put. The constructor shows the block in widgets, and SettingOK copies the widgets back
 * and writes the address files. Two modal dialogs edit tables whose pointers are set only while
 * the dialog runs, and the row methods return early when the pointer is null. Addresses travel
 * from a text file into bit maps in the block, from there into table rows, and back the same way.
 * The file is read only while the 32 bytes from kStaticMap are all zero, so the block wins over
 * the file.
 */
#include "apps/mixscope/protocol/modules/mctp/MCTPSetDlg.h"

#include "apps/mixscope/protocol/modules/mctp/cMCTPParam.h"
#include "apps/mixscope/protocol/modules/mctp/cPAMCTP_FWData.h"
#include "apps/mixscope/protocol/pages/PAPageHelpers.h"
#include "apps/mixscope/protocol/session/PASettingsFolder.h"
#include "apps/mixscope/widgets/cChannelWidget.h"
#include "apps/mixscope/widgets/cThresWidget.h"
#include "common/mctp/MctpAddressMap.h"
#include "core/seams/ModalDialogs.h"

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextStream>
#include <QVBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSaveFile>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <climits>

namespace B = PAParamBlock;
namespace P = MCTPParamBlock;

namespace {

// An integer validator that refuses a value above its top as it is typed (the plain one lets
// "600" through as an intermediate value when the top is 512).
class SpdmValidator : public QIntValidator
{
public:
    SpdmValidator(int low, int high, QObject *parent) : QIntValidator(low, high, parent) {}
    // Only an Intermediate result that parses to more than top() is turned into Invalid. Empty
    // text does not parse and stays Intermediate, so a field can still be cleared and retyped; the
    // final range check is left to ValidateSpdmSettings.
    State validate(QString &input, int &pos) const override
    {
        const State s = QIntValidator::validate(input, pos);
        bool ok = false;
        const int v = input.toInt(&ok);
        return s == Intermediate && ok && v > top() ? Invalid : s;
    }
};

// One SPDM entry: its edit field, its accepted range, the value used when the text is refused, and
// the byte offset of its int32_t in the block. The message takes low as %1 and high as %2.
struct SpdmRow
{
    const char *label;
    int maxLength, low, high, fallback, offset;
    const char *tip;
    const char *message;
};

// The order is shared with leSpdm and with kDefaults in SettingDefault, so a row moved here must
// be moved there too. Row 0 also has its own lower bound in shownSpdm. Each maxLength equals the
// digit count of high: three for 512, two for 15.
const SpdmRow kSpdmRows[4] = {
    {"Signature (S):", 3, 0, 512, 256, P::kSpdmS, "Signature size in bytes (0-512)",
     "Signature (S) must be between %1 and %2 bytes."},
    {"HashCnt (H):", 2, 1, 15, 2, P::kSpdmH, "HashCnt (1-15)", "HashCnt (H) must be between %1 and %2."},
    {"Ext-AsymCnt (A):", 2, 0, 15, 1, P::kSpdmA, "Ext-AsymCnt (0-15)", "Ext-AsymCnt (A) must be between %1 and %2."},
    {"Ext-HashCnt (E):", 2, 0, 15, 1, P::kSpdmE, "Ext-HashCnt (0-15)", "Ext-HashCnt (E) must be between %1 and %2."},
};

// The value a freshly built page shows: a signature size of 0 reads as the default here even
// though OK accepts and keeps it.
int shownSpdm(int i, int32_t v)
{
    const SpdmRow &r = kSpdmRows[i];
    // Raising the bound for row 0 sends a stored 0 to the fallback 256, while a stored 0 in row 2
    // is within its range and is shown as 0.
    const int low = i == 0 ? 1 : r.low;
    return v >= low && v <= r.high ? v : r.fallback;
}

} // namespace

QString MctpStatAddrPath()
{
    const QString folder = PASettingsFolder();
    // The file name is appended without a separator, so the folder text has to end with one
    // already.
    return folder.isEmpty() ? QString() : folder + QStringLiteral("MCTP_StatAddr.bin");
}

bool MctpSaveSideFile(const QString &path, const QByteArray &bytes)
{
    // An unknown settings folder arrives here as an empty path and counts as a failed save.
    if (path.isEmpty())
        return false;
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // A short write must cancel before returning, so that the partial data can never replace the
    // old file.
    if (f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        return false;
    }
    // The target is replaced only here, and an error that shows up this late still reaches the
    // caller as false.
    return f.commit();
}

// The order of steps matters: BuildForm creates the grid layouts and the summary label that the
// rest fills, the address file is loaded before the summary is built, and WatchChildWidgets runs
// between the address part and the SPDM part.
MCTPSetDlg::MCTPSetDlg(cMCTPParam *param, QWidget *parent) : m_pParam(param)
{
    // setParent resets the window flags, so the help button hint has to be removed after it.
    setParent(parent);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    BuildForm();
    uint8_t *b = m_pParam->Block();
    m_ChannelGridLayout->addWidget(m_pChannel);
    m_pChannel->DetectChannelCount = 17;
    // The rate index is fixed at 2 on this page. It goes into the block before the channel widget
    // is initialised, and SettingOK stores it again with the matching entry of kMctpSampleRates.
    B::Put<int32_t>(b, P::kRateIndex, 2);
    const bool ext = m_pParam->ExtPort();
    m_pChannel->Init(PAChannelWidgetMode(B::Get<uint32_t>(b, B::kProtocolId)), 2, 6, m_pThres, ext, false);
    m_pChannel->SetTitle(QStringLiteral("MIPI MCTP Ver. 1.1.1"));
    m_pChannel->SetChannelLabel(0, QStringLiteral("SCL"));
    m_pChannel->SetChannelLabel(1, QStringLiteral("SDA"));
    // With the extended port the rows show channels 0 and 1 whatever the block holds, and the
    // threshold control below is disabled. Otherwise the stored SCL and SDA numbers are shown.
    m_pChannel->SetRowChannel(0, ext ? 0 : B::Get<int32_t>(b, P::kScl));
    m_pChannel->SetRowChannel(1, ext ? 1 : B::Get<int32_t>(b, P::kSda));
    m_ThresGridLayout->addWidget(m_pThres);
    m_pThres->SetThresEnabled(!ext);
    m_pThres->SetThreshold(B::Get<uint16_t>(b, B::kThreshold134));
    auto *decode = new QGroupBox(tr("Decode Address"), this);
    auto *dl = new QVBoxLayout(decode);
    dl->setContentsMargins(8, 10, 8, 8);
    dl->setSpacing(6);
    btnMctpAddrDlg = new QPushButton(tr("Address Config..."), decode);
    btnMctpAddrDlg->setObjectName(QStringLiteral("btnMctpAddrDlg"));
    btnMctpAddrDlg->setMinimumHeight(30);
    dl->addWidget(btnMctpAddrDlg);
    btnMctpOemDlg = new QPushButton(tr("OEM Field Config..."), decode);
    btnMctpOemDlg->setObjectName(QStringLiteral("btnMctpOemDlg"));
    btnMctpOemDlg->setMinimumHeight(30);
    btnMctpOemDlg->setToolTip(tr("自定義 OEM/vendor 訊息的位元欄位;寫入 working dir 的 mctp_oem.txt,PA 與 decoder 共用"));
    dl->addWidget(btnMctpOemDlg);
    btnMctpOemDlg->hide();
    connect(btnMctpOemDlg, &QPushButton::clicked, this, &MCTPSetDlg::on_btnMctpOemDlg_clicked);
    dl->addWidget(lbSummary);
    dl->addStretch();
    connect(btnMctpAddrDlg, &QPushButton::clicked, this, &MCTPSetDlg::on_btnMctpAddrDlg_clicked);
    decode->setGeometry(20, 300, 163, 205);
    decode->show();
    // Loading first lets the summary, built from the block, include addresses that so far exist
    // only in the file.
    LoadAddressFile();
    UpdateAddressSummary();
    // The watch goes on before the SPDM edits exist, so editing them does not mark the page.
    WatchChildWidgets(this);

    gbSpdm = new QGroupBox(tr("SPDM Startup Setting"), this);
    auto *form = new QFormLayout(gbSpdm);
    form->setContentsMargins(10, 14, 10, 8);
    form->setSpacing(6);
    for (int i = 0; i < 4; ++i) {
        const SpdmRow &r = kSpdmRows[i];
        leSpdm[i] = new QLineEdit(gbSpdm);
        leSpdm[i]->setMaxLength(r.maxLength);
        // The line edit does not take ownership of a validator, so the edit is also made its
        // parent and deletes it.
        leSpdm[i]->setValidator(new SpdmValidator(r.low, r.high, leSpdm[i]));
        leSpdm[i]->setToolTip(tr(r.tip));
        // Text set from code is not filtered by the validator; shownSpdm has already brought the
        // number into range.
        leSpdm[i]->setText(QString::number(shownSpdm(i, B::Get<int32_t>(b, r.offset))));
        form->addRow(tr(r.label), leSpdm[i]);
    }
    gbSpdm->setGeometry(190, 300, 320, 150);
    gbSpdm->show();
}

MCTPSetDlg::~MCTPSetDlg() = default;

// Has to run before anything else touches the page's layouts. The constructor later puts the label
// made here into the address group, which then becomes its parent.
void MCTPSetDlg::BuildForm()
{
    setObjectName(QStringLiteral("MCTPSetDlg"));
    setWindowTitle(QStringLiteral("Form"));
    resize(800, 640);
    setFont(QFont(QStringLiteral("Arial"), 10));
    auto *channelHost = new QWidget(this);
    channelHost->setGeometry(10, 10, 701, 291);
    m_ChannelGridLayout = new QGridLayout(channelHost);
    m_ChannelGridLayout->setContentsMargins(0, 0, 0, 0);
    auto *thresHost = new QWidget(this);
    thresHost->setGeometry(10, 520, 701, 101);
    auto *grid = new QGridLayout(thresHost);
    grid->setContentsMargins(0, 0, 0, 0);
    m_ThresGridLayout = new QGridLayout;
    grid->addLayout(m_ThresGridLayout, 0, 0);
    grid->addLayout(new QGridLayout, 0, 1);
    grid->setColumnStretch(0, 7);
    grid->setColumnStretch(1, 1);
    // The summary of the configured addresses is kept current but not shown.
    lbSummary = new QLabel(this);
    lbSummary->setWordWrap(true);
    lbSummary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lbSummary->hide();
}

QString MCTPSetDlg::AddressSummary() const
{
    const uint8_t *b = m_pParam->Block();
    QStringList mctp, statics;
    for (int a = 0; a < 128; ++a) {
        // Upper-casing applies to the digits alone, since the prefix is joined afterwards: 8 gives
        // "0x08" and 74 gives "0x4A".
        const QString text = QStringLiteral("0x") + QString::number(a, 16).toUpper().rightJustified(2, QLatin1Char('0'));
        // An address set in both maps is listed once, under MCTP, because the static map is looked
        // at only when the first test fails. FillAddressTable gives the same preference.
        if (MctpMapBit(b + P::kMctpMap, a))
            mctp << text;
        else if (MctpMapBit(b + P::kStaticMap, a))
            statics << text;
    }
    const QString none = QStringLiteral("(none)");
    return QStringLiteral("MCTP: %1   |   Static I2C: %2")
        .arg(mctp.isEmpty() ? none : mctp.join(QStringLiteral(", ")),
             statics.isEmpty() ? none : statics.join(QStringLiteral(", ")));
}

void MCTPSetDlg::UpdateAddressSummary()
{
    if (lbSummary)
        lbSummary->setText(AddressSummary());
}

bool MCTPSetDlg::ValidateSpdmSettings()
{
    uint8_t *b = m_pParam->Block();
    bool all = true;
    for (int i = 0; i < 4; ++i) {
        const SpdmRow &r = kSpdmRows[i];
        bool ok = false;
        // The base is fixed at 10, so a leading zero does not mean octal: "010" is ten. Empty text
        // fails to parse and takes the warning path.
        const int v = leSpdm[i]->text().trimmed().toInt(&ok, 10);
        // The bounds here are those of the table, without the raised one of shownSpdm: "0" is
        // stored for the signature size but refused for HashCnt, whose low is 1.
        if (ok && v >= r.low && v <= r.high) {
            B::Put<int32_t>(b, r.offset, v);
            continue;
        }
        all = false;
        QMessageBox box(QMessageBox::Warning, tr("Input Validation Error"), tr(r.message).arg(r.low).arg(r.high),
                        QMessageBox::Ok, this);
        modalDialogs().execMessageBox(box);
        // The fallback goes into the block after the warning closes, so the block holds a value in
        // range for this row even though its text was refused. The edit keeps the text as typed,
        // and the loop goes on to the next row.
        B::Put<int32_t>(b, r.offset, r.fallback);
    }
    return all;
}

// Copies the page into the block and then writes the side files from it. The result of
// ValidateSpdmSettings is not looked at, so a refused SPDM entry is replaced by its fallback and
// the remaining steps still run.
void MCTPSetDlg::SettingOK()
{
    cChannelWidget::StopDataRateDetect();
    uint8_t *b = m_pParam->Block();
    const bool ext = m_pChannel->IsExtendedPort();
    b[P::kExtPort] = ext ? 1 : 0;
    const int scl = m_pChannel->GetRowChannel(0);
    const int sda = m_pChannel->GetRowChannel(1);
    B::Put<int32_t>(b, P::kScl, scl);
    B::Put<int32_t>(b, P::kSda, sda);
    if (ext) {
        // 0xC000 sets bits 14 and 15. On this path the two ordinary channel masks in the block are
        // left as they are.
        B::Put<uint16_t>(b, P::kExtPortChMask, 0xC000);
    } else {
        // SCL on 0 and SDA on 1 give the mask 3. A number outside 0 to 31 adds no bit, since
        // shifting a 32-bit value by it would be undefined, and two equal channels give a single
        // bit.
        uint32_t mask = 0;
        for (int ch : {scl, sda})
            if (ch >= 0 && ch < 32)
                mask |= uint32_t(1) << ch;
        B::Put<uint64_t>(b, B::kChannelMask, mask);
        B::Put<uint64_t>(b, B::kSecondMask, 0);
    }
    // Zeroes the whole byte range with kReadNack included, so a field placed between these two
    // offsets would be cleared on each confirmation as well.
    for (int i = P::kPacketOn; i <= P::kReadNack; ++i)
        b[i] = 0;
    B::Put<int32_t>(b, P::kRateIndex, 2);
    B::Put<int64_t>(b, B::kSampleRate, kMctpSampleRates[2]);
    B::Put<int32_t>(b, P::kMarker, 5);
    // One threshold serves both fields. The constructor reads it back from kThreshold134 alone, so
    // the two have to be written together.
    const int mv = m_pThres->GetThreshold();
    B::Put<uint16_t>(b, B::kThreshold134, uint16_t(mv));
    B::Put<uint16_t>(b, B::kThreshold2, uint16_t(mv));
    // The start-up mode is only offered over I3C; SMBus/I2C always starts in I2C mode.
    if (m_pParam->Binding() != 1)
        B::Put<int32_t>(b, P::kStartupMode, 1);
    // A raw copy of the kStaticAddrSize bytes at kStaticAddr. The outcome is not checked, so a
    // save that fails does not hold up the steps below.
    MctpSaveSideFile(MctpStatAddrPath(), QByteArray(reinterpret_cast<const char *>(b + P::kStaticAddr), P::kStaticAddrSize));
    ValidateSpdmSettings();
    const QString address = MctpAddressFilePath();
    // The text file is rewritten from the maps on each confirmation, whether or not the address
    // dialog was opened, unless no path is known.
    if (!address.isEmpty())
        mctp::WriteAddressMapFile(address.toStdString(), b + P::kStaticMap, b + P::kMctpMap);
}

namespace {

// The index is the kind number used by the type combo, by AddAddressRow and by the kAddrKind
// bytes. Kinds 1 and 2 belong to the MCTP map and 0 to the static map, so reordering the texts
// would change what ApplyAddressTable stores.
const char *const kKindTexts[3] = {"Static I2C", "MCTP (I3C)", "MCTP (I2C)"};

// Eight addresses share a byte, lowest bit first: address 4Ah is 74, which is byte 9, bit 2, so
// 04h is or-ed in. Bits are never cleared here and the range is not checked; callers empty the map
// first where needed and pass 0 to 127.
void setMapBit(uint8_t *map, int a) { map[a >> 3] |= uint8_t(1u << (a & 7)); }

// Addresses read as the file and the summary write them: two upper-case digits.
class HexAddressSpinBox : public QSpinBox
{
public:
    using QSpinBox::QSpinBox;

protected:
    // Returns the digits alone, because the spin box adds its own "0x" prefix: 8 is shown as
    // "0x08".
    QString textFromValue(int value) const override
    {
        return QString::number(value, 16).toUpper().rightJustified(2, QLatin1Char('0'));
    }
};

} // namespace

void MCTPSetDlg::LoadAddressFile()
{
    uint8_t *b = m_pParam->Block();
    // One non-zero byte in these 32 means addresses are already configured, and the file is then
    // left unread so that its entries are not mixed into them.
    for (int i = 0; i < 32; ++i)
        if (b[P::kStaticMap + i])
            return;
    QFile f(MctpAddressFilePath());
    // An unknown path or a file that cannot be opened leaves the maps empty without a message.
    if (MctpAddressFilePath().isEmpty() || !f.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const int comma = line.indexOf(',');
        // Skips a line with no comma as well as one that starts with a comma and so has no
        // address.
        if (comma < 1)
            continue;
        QString left = line.left(comma).trimmed();
        // Addresses are hexadecimal with or without the prefix: "30" and "0x30" both mean 48.
        if (left.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive))
            left = left.mid(2);
        bool ok = false;
        const int a = left.toInt(&ok, 16);
        if (!ok || a < 0 || a > 127)
            continue;
        const QString kind = line.mid(comma + 1).trimmed();
        if (kind.isEmpty() || kind == QStringLiteral("Reserved"))
            continue;
        // Just the exact text "StaticI2C" selects the static map; other kinds that get this far go
        // to the MCTP map. The kAddrKind byte is not written here, so FillAddressTable shows such
        // an address as I3C unless that byte already holds 2.
        setMapBit(b + (kind == QStringLiteral("StaticI2C") ? P::kStaticMap : P::kMctpMap), a);
    }
}

void MCTPSetDlg::AddAddressRow(int address, int kind)
{
    if (!m_pAddrTable)
        return;
    const int row = m_pAddrTable->rowCount();
    m_pAddrTable->insertRow(row);
    auto *spin = new HexAddressSpinBox(m_pAddrTable);
    // The range leaves out 00h to 07h and 78h to 7Fh. A loaded address outside it is moved to the
    // nearest end by the clamp below, so 03h would be shown as 08h.
    spin->setRange(0x08, 0x77);
    spin->setDisplayIntegerBase(16);
    spin->setPrefix(QStringLiteral("0x"));
    spin->setValue(std::clamp(address, 0x08, 0x77));
    // The values live in cell widgets, not in table items, so the other methods read them back
    // through cellWidget with the same column numbers: 0 for the address, 1 for the type.
    m_pAddrTable->setCellWidget(row, 0, spin);
    auto *combo = new QComboBox(m_pAddrTable);
    for (const char *t : kKindTexts)
        combo->addItem(tr(t));
    combo->setCurrentIndex(std::clamp(kind, 0, 2));
    m_pAddrTable->setCellWidget(row, 1, combo);
}

void MCTPSetDlg::UpdateDeviceCount()
{
    if (!m_pDeviceCount || !m_pAddrTable)
        return;
    const int n = m_pAddrTable->rowCount();
    m_pDeviceCount->setText(n > 0 ? tr("%1 device(s) configured.").arg(n)
                                  : tr("No devices configured — decoder uses MCTP spec defaults."));
}

void MCTPSetDlg::FillAddressTable()
{
    if (!m_pAddrTable)
        return;
    m_pAddrTable->setRowCount(0);
    // Maps that are still empty, for example after SettingDefault, are first refilled from the
    // file. This changes the block even if the dialog is then cancelled.
    LoadAddressFile();
    const uint8_t *b = m_pParam->Block();
    for (int a = 0; a < 128; ++a) {
        if (MctpMapBit(b + P::kMctpMap, a))
            AddAddressRow(a, b[P::kAddrKind + a] == 2 ? 2 : 1);
        else if (MctpMapBit(b + P::kStaticMap, a))
            AddAddressRow(a, 0);
    }
    UpdateDeviceCount();
}

void MCTPSetDlg::AddNextAddressRow()
{
    if (!m_pAddrTable)
        return;
    bool used[128] = {};
    for (int r = 0; r < m_pAddrTable->rowCount(); ++r)
        if (auto *spin = qobject_cast<QSpinBox *>(m_pAddrTable->cellWidget(r, 0)))
            used[spin->value() & 0x7F] = true;
    int next = 0x30;
    // With 08h, 09h and 0Bh in the table the search stops at 0Ah. When none is free the preset 30h
    // is added a second time, and ApplyAddressTable folds the two rows into one map bit if their
    // kinds share a map.
    for (int a = 0x08; a <= 0x77; ++a)
        if (!used[a]) {
            next = a;
            break;
        }
    AddAddressRow(next, 1);
    UpdateDeviceCount();
}

void MCTPSetDlg::ApplyAddressTable()
{
    if (!m_pAddrTable)
        return;
    uint8_t *b = m_pParam->Block();
    // Clears from kStaticMap through the last of the 128 kind bytes, including what lies between,
    // so that a row removed from the table also disappears from the block.
    for (int i = P::kStaticMap; i < P::kAddrKind + 128; ++i)
        b[i] = 0;
    for (int r = 0; r < m_pAddrTable->rowCount(); ++r) {
        auto *spin = qobject_cast<QSpinBox *>(m_pAddrTable->cellWidget(r, 0));
        auto *combo = qobject_cast<QComboBox *>(m_pAddrTable->cellWidget(r, 1));
        if (!spin || !combo)
            continue;
        const int a = spin->value();
        if (a > 127)
            continue;
        const int kind = combo->currentIndex();
        // Rows are applied from top to bottom. If one address appears as both MCTP and static,
        // both maps get its bit and the kind byte comes from the lower row.
        if (kind == 1 || kind == 2) {
            setMapBit(b + P::kMctpMap, a);
            b[P::kAddrKind + a] = uint8_t(kind);
        } else {
            setMapBit(b + P::kStaticMap, a);
            b[P::kAddrKind + a] = 0;
        }
    }
}

void MCTPSetDlg::on_btnMctpAddrDlg_clicked()
{
    QDialog dlg(this);
    dlg.setObjectName(QStringLiteral("MctpAddressDialog"));
    dlg.setWindowTitle(tr("Address Configuration"));
    dlg.resize(420, 440);
    auto *layout = new QVBoxLayout(&dlg);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(tr("Address List"), &dlg));
    top->addStretch();
    auto *add = new QPushButton(tr("+ Add"), &dlg);
    auto *remove = new QPushButton(tr("Remove"), &dlg);
    top->addWidget(add);
    top->addWidget(remove);
    layout->addLayout(top);
    m_pAddrTable = new QTableWidget(0, 2, &dlg);
    m_pAddrTable->setHorizontalHeaderLabels({tr("Address"), tr("Type")});
    m_pAddrTable->verticalHeader()->hide();
    m_pAddrTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pAddrTable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pAddrTable->setColumnWidth(0, 130);
    m_pAddrTable->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_pAddrTable, 1);
    m_pDeviceCount = new QLabel(&dlg);
    m_pDeviceCount->setStyleSheet(QStringLiteral("color: gray;"));
    layout->addWidget(m_pDeviceCount);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    auto *ok = new QPushButton(tr("OK"), &dlg);
    auto *cancel = new QPushButton(tr("Cancel"), &dlg);
    ok->setFixedWidth(80);
    cancel->setFixedWidth(80);
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    layout->addLayout(bottom);
    // Needs the table and the count label, so it runs after both are created and before the dialog
    // is shown.
    FillAddressTable();
    connect(add, &QPushButton::clicked, this, &MCTPSetDlg::AddNextAddressRow);
    connect(remove, &QPushButton::clicked, this, [this]() {
        // With no current row this is -1, and the click then does nothing.
        const int r = m_pAddrTable->currentRow();
        if (r >= 0) {
            m_pAddrTable->removeRow(r);
            UpdateDeviceCount();
        }
    });
    connect(ok, &QPushButton::clicked, &dlg, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, &dlg, &QDialog::reject);
    if (modalDialogs().execDialog(dlg) == QDialog::Accepted) {
        // The order is fixed: the table goes into the block, and then the file and the summary are
        // made from the block. On Cancel the table's edits are dropped with the dialog.
        ApplyAddressTable();
        const QString path = MctpAddressFilePath();
        uint8_t *b = m_pParam->Block();
        if (!path.isEmpty())
            mctp::WriteAddressMapFile(path.toStdString(), b + P::kStaticMap, b + P::kMctpMap);
        UpdateAddressSummary();
    }
    // The table and label are children of the dialog on the stack and die when this method
    // returns. Clearing the pointers makes later calls to the row methods return early.
    m_pAddrTable = nullptr;
    m_pDeviceCount = nullptr;
}

namespace {

const char *const kOemTypes[2] = {"VPCI", "VIANA"};

// An integer in C notation ("0x" hexadecimal, a leading 0 octal, else decimal); 0 when the text
// is none.
int oemNumber(const QString &text)
{
    bool ok = false;
    const qlonglong v = text.toLongLong(&ok, 0);
    // Clamping before the cast keeps large numbers from wrapping: 5000000000 becomes 2147483647.
    // By the base 0 rules "0x10" is 16 and "010" is 8.
    return ok ? int(std::clamp<qlonglong>(v, INT32_MIN, INT32_MAX)) : 0;
}

QSpinBox *oemSpin(QWidget *parent, int low, int high, int value, const QString &tip)
{
    auto *spin = new QSpinBox(parent);
    // The range has to be set before the value, because a new spin box covers 0 to 99 and would
    // cut a byte offset of 200 down to 99.
    spin->setRange(low, high);
    spin->setValue(std::clamp(value, low, high));
    spin->setToolTip(tip);
    return spin;
}

} // namespace

// Fills one row with seven cell widgets in the order type, selector, name, byte, bit, width,
// endian. SaveOemFieldFile picks them up by the same column numbers, so the two must change
// together.
void MCTPSetDlg::AddOemFieldRow(const QString &type, const QString &selector, const QString &name, int byte, int bit,
                                int width, bool bigEndian)
{
    if (!m_pOemTable)
        return;
    const int row = m_pOemTable->rowCount();
    m_pOemTable->insertRow(row);
    auto *types = new QComboBox(m_pOemTable);
    // Text that matches neither entry leaves this at 0, and the row then shows VPCI.
    int current = 0;
    for (int i = 0; i < 2; ++i) {
        types->addItem(QString::fromLatin1(kOemTypes[i]));
        if (type.compare(QString::fromLatin1(kOemTypes[i]), Qt::CaseInsensitive) == 0)
            current = i;
    }
    types->setCurrentIndex(current);
    m_pOemTable->setCellWidget(row, 0, types);
    auto *sel = new QLineEdit(selector.isEmpty() ? QStringLiteral("*") : selector, m_pOemTable);
    sel->setToolTip(tr("選碼:hex(如 0x51)或 *(該類型全部)"));
    m_pOemTable->setCellWidget(row, 1, sel);
    m_pOemTable->setCellWidget(row, 2, new QLineEdit(name, m_pOemTable));
    // The numbers may come straight from the file and are brought into range by oemSpin: a bit of
    // 9 becomes 7 and a width of 0 becomes 1.
    m_pOemTable->setCellWidget(row, 3, oemSpin(m_pOemTable, 0, 255, std::max(byte, 0), tr("body 起始 byte(MsgType byte 之後)")));
    m_pOemTable->setCellWidget(row, 4, oemSpin(m_pOemTable, 0, 7, bit, tr("欄位最低位元(LSB)在起始 byte 內的位置 0..7")));
    m_pOemTable->setCellWidget(row, 5, oemSpin(m_pOemTable, 1, 32, width, tr("欄位寬度(bit;可 >8 跨 byte)")));
    auto *endian = new QComboBox(m_pOemTable);
    endian->addItems({QStringLiteral("LE"), QStringLiteral("BE")});
    endian->setCurrentIndex(bigEndian ? 1 : 0);
    endian->setToolTip(tr("多 byte 組合:LE=小端(起始 byte 為最低位)、BE=大端"));
    m_pOemTable->setCellWidget(row, 6, endian);
}

void MCTPSetDlg::LoadOemFieldTable()
{
    if (!m_pOemTable)
        return;
    m_pOemTable->setRowCount(0);
    const QString path = MctpOemFilePath();
    if (path.isEmpty())
        return;
    // Called before the file is opened, so a file it creates is read by this same load.
    mctp::WriteModuleDefaultOemFile(path.toStdString());
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream in(&f);
    // Matches the toUtf8 in SaveOemFieldFile; without it the stream would decode by the system
    // locale and could garble names outside ASCII.
    in.setCodec("UTF-8");
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QStringList parts = line.split(QLatin1Char(','));
        // Five parts are required and the sixth, the byte order, is optional.
        // "VPCI:0x8086,Field0,2,0,8,BE" gives type VPCI, selector 0x8086, name Field0, byte 2, bit
        // 0, width 8, big-endian; without the last part it is little-endian.
        if (parts.size() < 5)
            continue;
        const QString head = parts[0].trimmed();
        const int colon = head.indexOf(':');
        if (colon < 0)
            continue;
        const bool big = parts.size() >= 6 && parts[5].trimmed().toUpper().startsWith('B');
        AddOemFieldRow(head.left(colon).trimmed().toUpper(), head.mid(colon + 1).trimmed(), parts[1].trimmed(),
                       oemNumber(parts[2].trimmed()), oemNumber(parts[3].trimmed()), oemNumber(parts[4].trimmed()), big);
    }
}

bool MCTPSetDlg::SaveOemFieldFile()
{
    if (!m_pOemTable)
        return false;
    const QString path = MctpOemFilePath();
    if (path.isEmpty())
        return false;
    // The file is rebuilt from this heading and the table rows, so other comment lines in the old
    // file are not carried over. The heading starts with '#' on each line, which the loader skips.
    QString text = QStringLiteral("# MCTP OEM 自定義欄位疊加(PA + decoder 共用)\n"
                                  "# 選擇器,欄位名,StartByte,Bit,Width,Endian   類型:選碼  類型in{NCSI,PLDM,CTRL,VPCI,VIANA}\n"
                                  "#  選碼=hex或*  Byte=body位移  Bit=LSB(0-7)  Width=位元寬(1-32,可跨byte)  Endian=LE/BE\n");
    for (int r = 0; r < m_pOemTable->rowCount(); ++r) {
        auto *type = qobject_cast<QComboBox *>(m_pOemTable->cellWidget(r, 0));
        auto *sel = qobject_cast<QLineEdit *>(m_pOemTable->cellWidget(r, 1));
        auto *name = qobject_cast<QLineEdit *>(m_pOemTable->cellWidget(r, 2));
        auto *byte = qobject_cast<QSpinBox *>(m_pOemTable->cellWidget(r, 3));
        auto *bit = qobject_cast<QSpinBox *>(m_pOemTable->cellWidget(r, 4));
        auto *width = qobject_cast<QSpinBox *>(m_pOemTable->cellWidget(r, 5));
        auto *endian = qobject_cast<QComboBox *>(m_pOemTable->cellWidget(r, 6));
        if (!type || !sel || !name || !byte || !bit || !width || !endian)
            continue;
        // The comma separates the parts of a line, so one inside a name would shift the numbers
        // behind it when loaded. A row without a name is left out of the file.
        const QString n = name->text().trimmed().replace(QLatin1Char(','), QLatin1Char('_'));
        if (n.isEmpty())
            continue;
        const QString s = sel->text().trimmed();
        // A row of VPCI, an empty selector, the name "A,B", 2, 0, 8 and LE becomes
        // "VPCI:*,A_B,2,0,8,LE".
        text += QStringLiteral("%1:%2,%3,%4,%5,%6,%7\n")
                    .arg(type->currentText(), s.isEmpty() ? QStringLiteral("*") : s, n)
                    .arg(byte->value())
                    .arg(bit->value())
                    .arg(width->value())
                    .arg(endian->currentText());
    }
    // Saved whole or not at all: a failed write leaves the old file in place.
    return MctpSaveSideFile(path, text.toUtf8());
}

void MCTPSetDlg::on_btnMctpOemDlg_clicked()
{
    QDialog dlg(this);
    dlg.setObjectName(QStringLiteral("MctpOemDialog"));
    dlg.setWindowTitle(tr("OEM Field Configuration"));
    dlg.resize(640, 460);
    auto *layout = new QVBoxLayout(&dlg);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    auto *help = new QLabel(tr("vendor-defined 訊息 (0x7E PCI / 0x7F IANA) 自定義位元欄位 (can span bytes):\n"
                               "Type=VPCI/VIANA, Sel=vendor id (hex/*), Byte=body 起始位移, Bit=LSB(0-7), "
                               "Width=位元寬(1-32), Endian=LE/BE.\n"
                               "其他標準協定 (NCSI/PLDM/CTRL...) 照 spec 內建解碼. 存檔寫 mctp_oem.txt, 下次 capture 生效."),
                            &dlg);
    help->setWordWrap(true);
    help->setStyleSheet(QStringLiteral("color: gray;"));
    layout->addWidget(help);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(tr("OEM Field List"), &dlg));
    top->addStretch();
    auto *add = new QPushButton(tr("+ Add"), &dlg);
    auto *remove = new QPushButton(tr("Remove"), &dlg);
    top->addWidget(add);
    top->addWidget(remove);
    layout->addLayout(top);
    m_pOemTable = new QTableWidget(0, 7, &dlg);
    m_pOemTable->setHorizontalHeaderLabels({tr("Type"), tr("Sel"), tr("Field"), tr("Byte"), tr("Bit"), tr("Width"),
                                            tr("Endian")});
    const int widths[7] = {64, 60, 130, 50, 44, 54, 58};
    for (int c = 0; c < 7; ++c)
        m_pOemTable->setColumnWidth(c, widths[c]);
    m_pOemTable->verticalHeader()->hide();
    m_pOemTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pOemTable->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(m_pOemTable, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    auto *ok = new QPushButton(tr("OK"), &dlg);
    auto *cancel = new QPushButton(tr("Cancel"), &dlg);
    ok->setFixedWidth(80);
    cancel->setFixedWidth(80);
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    layout->addLayout(bottom);
    // Runs once the table has its seven columns, since AddOemFieldRow places widgets in them by
    // number.
    LoadOemFieldTable();
    connect(add, &QPushButton::clicked, this, [this]() {
        // A new row starts with sample values that pass the save rules as they are; above all the
        // name is not empty, so the row is kept even if left unedited.
        AddOemFieldRow(QStringLiteral("VPCI"), QStringLiteral("0x8086"), QStringLiteral("Field0"), 2, 0, 8, false);
    });
    connect(remove, &QPushButton::clicked, this, [this]() {
        const int r = m_pOemTable->currentRow();
        if (r >= 0)
            m_pOemTable->removeRow(r);
    });
    connect(ok, &QPushButton::clicked, &dlg, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, &dlg, &QDialog::reject);
    // Accepting writes the table to the OEM file. The parameter block plays no part in this
    // dialog.
    if (modalDialogs().execDialog(dlg) == QDialog::Accepted)
        SaveOemFieldFile();
    m_pOemTable = nullptr;
}

void MCTPSetDlg::SettingDefault()
{
    // Leaves the extended port first, and the threshold is enabled again below because the
    // constructor disables it for that port. Channels and threshold change in the widgets alone
    // and reach the block through SettingOK.
    m_pChannel->SetLAPort(false);
    m_pChannel->SetRowChannel(0, 0);
    m_pChannel->SetRowChannel(1, 1);
    m_pThres->SetThreshold(900);
    m_pThres->SetThresEnabled(true);
    uint8_t *b = m_pParam->Block();
    // Clears the maps and kinds in the block at once. The address file keeps its entries until
    // SettingOK or an accepted address dialog writes it again.
    for (int i = P::kStaticMap; i < P::kAddrKind + 128; ++i)
        b[i] = 0;
    // The same numbers as the fallbacks in kSpdmRows, in the same order. They go into both the
    // block and the edits, because SettingOK reads the edits again.
    static const int32_t kDefaults[4] = {256, 2, 1, 1};
    for (int i = 0; i < 4; ++i) {
        B::Put<int32_t>(b, kSpdmRows[i].offset, kDefaults[i]);
        leSpdm[i]->setText(QString::number(kDefaults[i]));
    }
}
