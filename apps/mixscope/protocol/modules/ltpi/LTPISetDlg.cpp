/*
 * Shows and edits the LTPI parameter block: which signal sits on which probe input and with what
 * polarity, vendor parsing, the tunneled UART's format and the trigger. The constructor builds the
 * page and then loads it from the block; edits stay in the widgets until SettingOK writes them
 * back. Rows on the page stand for inputs while the block is indexed by signal, so loading and
 * storing each turn the mapping round. The four signal choices are kept distinct by a swap
 * handler, which a shared flag silences while the code itself changes them.
 */
#include "apps/mixscope/protocol/modules/ltpi/LTPISetDlg.h"

#include "apps/mixscope/protocol/modules/ltpi/LTPIVendorFields.h"
#include "apps/mixscope/protocol/modules/ltpi/cLTPIParam.h"
#include "apps/mixscope/protocol/pages/PAPageHelpers.h"
#include "apps/mixscope/widgets/cChannelWidget.h"
#include "apps/mixscope/widgets/cThresWidget.h"
#include "core/seams/Desktop.h"
#include "core/seams/ModalDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace B = PAParamBlock;
namespace P = LTPIParamBlock;

namespace {

// The position here is also the index in the baud box, so loading and storing both depend on this
// order.
const int kLtpiBauds[8] = {9600, 19200, 38400, 57600, 115200, 230400, 460800, 921600};
// The index is the signal number used in the block: it selects the signal's input field and its
// bit in the polarity mask.
const char *const kLtpiSignalItems[4] = {"Tx CLK", "Tx DATA", "Rx CLK", "Rx DATA"};
const QString kLtpiPlusOverMinus = QStringLiteral("+\n-");
const QString kLtpiMinusOverPlus = QStringLiteral("-\n+");

// A view into the block, not a copy: writing to the record changes the parameters at once.
LTPIPatternRecord &ltpiPatternOf(uint8_t *block) { return *reinterpret_cast<LTPIPatternRecord *>(block + P::kPattern); }

} // namespace

void LTPIParsePattern(const QString &text, LTPIPatternRecord &r)
{
    // Values and masks are cleared first, so bytes beyond the parsed ones have mask 0. The control
    // byte is not cleared, because its upper half belongs to the caller.
    std::memset(r.values, 0, sizeof r.values);
    std::memset(r.masks, 0, sizeof r.masks);
    int n = 0;
    for (QString part : text.split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts)) {
        if (n >= 16)
            break;
        if (part.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
            part = part.mid(2);
        bool ok = false;
        const uint v = part.toUInt(&ok, 16);
        // A part that is not a hex number is dropped without taking up a position: "BC, 0x3c zz 1"
        // gives BC 3C 01 and a count of 3.
        if (part.isEmpty() || !ok)
            continue;
        // Larger numbers keep their low byte, so 1FF is stored as FF.
        r.values[n] = uint8_t(v & 0xFF);
        r.masks[n] = 0xFF;
        ++n;
    }
    // The count has four bits, so 16 bytes are stored as 0. LTPIPatternText tells that from an
    // empty pattern by the mask of the last byte. The upper four bits, with the direction flag
    // 0x20, are preserved.
    r.control = uint8_t((r.control & 0xF0) | (n & 0x0F));
}

QString LTPIPatternText(const LTPIPatternRecord &r)
{
    int n = r.control & 0x0F;
    // A count of 0 with the last mask set means a full pattern of 16 bytes; with that mask clear
    // it means no pattern.
    if (n == 0 && r.masks[15] != 0)
        n = 16;
    QStringList parts;
    for (int i = 0; i < n; ++i)
        parts << QStringLiteral("%1").arg(r.values[i], 2, 16, QLatin1Char('0')).toUpper();
    return parts.join(QLatin1Char(' '));
}

LTPISetDlg::LTPISetDlg(cLTPIParam *param, QWidget *parent) : m_pParam(param)
{
    if (parent)
        setParent(parent);
    setObjectName(QStringLiteral("LTPISetDlg"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(tr("LTPI Settings"));
    setFont(QFont(QStringLiteral("Arial"), 10));
    const uint8_t *b = m_pParam->Block();
    m_pChannel->DetectChannelCount = 19;
    m_pChannel->Init(PAChannelWidgetMode(B::Get<uint32_t>(b, B::kProtocolId)), 4, 6, m_pThres, b[8] != 0, false);
    // The page has to be built before LoadPage, which writes straight into its widgets.
    BuildPage();
    LoadPage();
    m_pThres->SetThresEnabled(b[8] == 0);
    // The threshold and channel widgets are hidden on this page, but the threshold one still
    // carries the value: it is loaded here and SettingOK reads it back.
    m_pThres->SetThreshold(B::Get<uint16_t>(b, B::kThreshold134));
    m_pThres->hide();
    m_pChannel->hide();
    WatchChildWidgets(this);
}

// Sizes are given for 96 dpi and grow with the screen but do not shrink below that: 510 becomes
// 765 at 144 dpi and stays 510 at 72 dpi.
int LTPISetDlg::Scaled(int n) const { return int(std::lround(n * std::max(1.0, logicalDpiX() / 96.0))); }

void LTPISetDlg::BuildPage()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("saLtpi"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll);
    auto *inner = new QWidget(scroll);
    scroll->setWidget(inner);
    auto *columns = new QHBoxLayout(inner);
    auto *left = new QVBoxLayout;
    auto *right = new QVBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);

    auto *probe = new QGroupBox(tr("Probe Connection"), inner);
    probe->setObjectName(QStringLiteral("gbProbe"));
    probe->setMinimumWidth(Scaled(510));
    auto *grid = new QGridLayout(probe);
    grid->setSpacing(6);
    grid->setColumnStretch(1, 1);
    auto *heading = new QLabel(tr("Physical Connection"), probe);
    heading->setAlignment(Qt::AlignCenter);
    grid->addWidget(heading, 0, 1);
    // The probe pictures are among the program's picture resources.
    const char *const pictures[2] = {":/image/res/RQT/DSI_WS_TOP.png", ":/image/res/RQT/DSI_WS_BTM.png"};
    for (int k = 0; k < 2; ++k) {
        auto *picture = new QLabel(probe);
        picture->setObjectName(k == 0 ? QStringLiteral("lbProbeTop") : QStringLiteral("lbProbeBottom"));
        picture->setPixmap(QPixmap(QLatin1String(pictures[k])));
        picture->setMaximumSize(130, 120);
        picture->setScaledContents(true);
        picture->setAlignment(Qt::AlignCenter);
        grid->addWidget(picture, 1 + k, 0);
        auto *rows = new QVBoxLayout;
        // Each picture covers two inputs: rows 0 and 1 sit beside the first, rows 2 and 3 beside
        // the second.
        for (int r = 2 * k; r < 2 * k + 2; ++r) {
            auto *line = new QHBoxLayout;
            auto *button = new QToolButton(probe);
            button->setObjectName(QStringLiteral("bnPolarity%1").arg(r));
            button->setCheckable(true);
            button->setText(kLtpiPlusOverMinus);
            button->setMaximumHeight(28);
            QFont small = button->font();
            small.setPointSize(5);
            button->setFont(small);
            // The clicked signal comes from the user and not from setChecked, which is why
            // setPolarity has to update the text itself.
            connect(button, &QToolButton::clicked, this, &LTPISetDlg::OnPolarityToggle);
            auto *combo = new QComboBox(probe);
            combo->setObjectName(QStringLiteral("cbSignal%1").arg(r));
            combo->setMinimumWidth(Scaled(150));
            for (const char *item : kLtpiSignalItems)
                combo->addItem(tr(item));
            // Connected after the items are added: the first item moves the index from -1 to 0,
            // which would otherwise call OnChannelSwap before m_cbSignal is filled.
            connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &LTPISetDlg::OnChannelSwap);
            line->addWidget(button);
            line->addWidget(combo);
            rows->addLayout(line);
            m_bnPolarity[r] = button;
            m_cbSignal[r] = combo;
        }
        grid->addLayout(rows, 1 + k, 1);
    }
    left->addWidget(probe);
    left->addStretch();

    auto *vendor = new QGroupBox(tr("OEM / Vendor Parsing"), inner);
    vendor->setObjectName(QStringLiteral("gbVendor"));
    vendor->setMinimumWidth(Scaled(420));
    auto *vg = new QGridLayout(vendor);
    vg->setContentsMargins(6, 6, 6, 6);
    vg->setSpacing(6);
    ckVendorParsing = new QCheckBox(tr("Enable OEM/vendor custom-field parsing"), vendor);
    ckVendorParsing->setObjectName(QStringLiteral("ckVendorParsing"));
    ckVendorAdvanced = new QCheckBox(tr("Advanced (cross-byte / scale / signed / little-endian)"), vendor);
    ckVendorAdvanced->setObjectName(QStringLiteral("ckVendorAdvanced"));
    bnVendorOpen = new QPushButton(tr("Open / Edit File"), vendor);
    bnVendorOpen->setObjectName(QStringLiteral("bnVendorOpen"));
    bnVendorOpen->setMinimumWidth(Scaled(120));
    bnVendorReload = new QPushButton(tr("Reload"), vendor);
    bnVendorReload->setObjectName(QStringLiteral("bnVendorReload"));
    bnVendorReload->setMinimumWidth(Scaled(90));
    const QString tip = tr("File: %1").arg(QDir::toNativeSeparators(LTPIVendorFilePath()));
    bnVendorOpen->setToolTip(tip);
    bnVendorReload->setToolTip(tip);
    connect(bnVendorOpen, &QPushButton::clicked, this, &LTPISetDlg::OnVendorOpen);
    connect(bnVendorReload, &QPushButton::clicked, this, &LTPISetDlg::OnVendorReload);
    vg->addWidget(ckVendorParsing, 0, 0, 1, 2);
    vg->addWidget(ckVendorAdvanced, 1, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(bnVendorOpen);
    buttons->addWidget(bnVendorReload);
    buttons->addStretch();
    vg->addLayout(buttons, 2, 0, 1, 2);
    right->addWidget(vendor);

    auto *uart = new QGroupBox(tr("UART Tunnel (Report 2)"), inner);
    uart->setObjectName(QStringLiteral("gbUart"));
    uart->setMinimumWidth(Scaled(420));
    auto *ug = new QGridLayout(uart);
    ug->setSpacing(6);
    // Adds one labelled row and returns its box. The order of the items matters, because the
    // block's values are worked out from the index: data bits are index + 5 and stop bits index +
    // 1.
    const auto combo = [&](int row, const QString &label, const QString &name, const QStringList &items) {
        ug->addWidget(new QLabel(label, uart), row, 0);
        auto *c = new QComboBox(uart);
        c->setObjectName(name);
        c->setMinimumWidth(Scaled(160));
        c->addItems(items);
        ug->addWidget(c, row, 1);
        return c;
    };
    QStringList bauds;
    for (int baud : kLtpiBauds)
        bauds << QString::number(baud);
    cbBaud = combo(0, tr("Baud:"), QStringLiteral("cbBaud"), bauds);
    cbDataBits = combo(1, tr("Data bits:"), QStringLiteral("cbDataBits"), {"5", "6", "7", "8", "9"});
    cbParity = combo(2, tr("Parity:"), QStringLiteral("cbParity"), {tr("None"), tr("Odd"), tr("Even"), tr("Mark"), tr("Space")});
    cbStopBits = combo(3, tr("Stop bits:"), QStringLiteral("cbStopBits"), {"1", "2"});
    cbPolarity = combo(4, tr("Polarity:"), QStringLiteral("cbPolarity"), {tr("Low"), tr("High")});
    right->addWidget(uart);

    gbTrigger = new QGroupBox(tr("Trigger On"), inner);
    gbTrigger->setObjectName(QStringLiteral("gbTrigger"));
    // Unchecking the group disables the boxes inside but leaves their ticks, so StoreTrigger tests
    // the group together with each box.
    gbTrigger->setCheckable(true);
    gbTrigger->setMinimumWidth(Scaled(420));
    auto *tg = new QGridLayout(gbTrigger);
    tg->setContentsMargins(2, 2, 2, 2);
    tg->setSpacing(3);
    ckCrcError = new QCheckBox(tr("CRC error"), gbTrigger);
    ckCrcError->setObjectName(QStringLiteral("ckCrcError"));
    ckSymbolError = new QCheckBox(tr("Symbol error"), gbTrigger);
    ckSymbolError->setObjectName(QStringLiteral("ckSymbolError"));
    ckDisparityError = new QCheckBox(tr("Disparity error"), gbTrigger);
    ckDisparityError->setObjectName(QStringLiteral("ckDisparityError"));
    ckPattern = new QCheckBox(tr("Data pattern:"), gbTrigger);
    ckPattern->setObjectName(QStringLiteral("ckPattern"));
    cbPatternDir = new QComboBox(gbTrigger);
    cbPatternDir->setObjectName(QStringLiteral("cbPatternDir"));
    cbPatternDir->addItems({tr("Tx"), tr("Rx")});
    cbPatternDir->setMinimumWidth(Scaled(110));
    lePattern = new QLineEdit(gbTrigger);
    lePattern->setObjectName(QStringLiteral("lePattern"));
    lePattern->setMinimumWidth(Scaled(230));
    lePattern->setPlaceholderText(QStringLiteral("BC 3C 01"));
    auto *hint = new QLabel(tr("byte0 = K-code value (K28.5=BC, K28.6=DC, K28.7=FC)"), gbTrigger);
    hint->setWordWrap(true);
    QFont hintFont = hint->font();
    hintFont.setPointSizeF(hintFont.pointSizeF() - 1);
    hint->setFont(hintFont);
    tg->addWidget(ckCrcError, 0, 0);
    tg->addWidget(ckSymbolError, 0, 1);
    tg->addWidget(ckDisparityError, 1, 0);
    tg->addWidget(ckPattern, 2, 0);
    tg->addWidget(cbPatternDir, 2, 1);
    tg->addWidget(new QLabel(tr("Pattern (hex bytes):"), gbTrigger), 3, 0);
    tg->addWidget(lePattern, 3, 1);
    tg->addWidget(hint, 4, 0, 1, 2);
    right->addWidget(gbTrigger);
    right->addStretch();
}

void LTPISetDlg::setPolarity(int row, bool checked)
{
    // Sets the button and its text together; minus over plus marks an inverted pair, which is
    // stored as a 1 bit in the polarity mask.
    m_bnPolarity[row]->setChecked(checked);
    m_bnPolarity[row]->setText(checked ? kLtpiMinusOverPlus : kLtpiPlusOverMinus);
}

void LTPISetDlg::LoadPage()
{
    const cLTPIParam &p = *m_pParam;
    // Holds off OnChannelSwap, which would otherwise take the half-loaded boxes for duplicates and
    // move other rows.
    m_fUpdating = true;
    // Turns the stored signal-to-input fields into input-to-signal. Fields of 33, 32, 34, 35 give
    // 1, 0, 2, 3, so row 0 shows Tx DATA and row 1 Tx CLK.
    int function[4] = {-1, -1, -1, -1};
    bool valid = true;
    for (int f = 0; f < 4; ++f) {
        const int input = p.SignalInput(f);
        // An input outside 32 to 35, or one used twice, discards the whole mapping and not just
        // that signal; the rows then show the signals in their natural order.
        if (input < 32 || input > 35 || function[input - 32] >= 0) {
            valid = false;
            break;
        }
        function[input - 32] = f;
    }
    const int32_t mask = p.Field(P::kPolarityMask);
    for (int r = 0; r < 4; ++r) {
        const int f = valid ? function[r] : r;
        m_cbSignal[r]->setCurrentIndex(f);
        // The mask is indexed by signal, not by row. With the mapping above, a mask of 0x02
        // inverts Tx DATA and so presses the button of row 0.
        setPolarity(r, (mask >> f) & 1);
    }
    m_fUpdating = false;
    ckVendorParsing->setChecked(p.Field(P::kVendorParsing) != 0);
    ckVendorAdvanced->setChecked(p.Field(P::kVendorAdvanced) != 0);
    const int32_t baud = p.Field(P::kUartBaud);
    // A rate that is not in the table gives index 8, which falls back to the first entry, 9600.
    const int baudIndex = int(std::find(kLtpiBauds, kLtpiBauds + 8, baud) - kLtpiBauds);
    cbBaud->setCurrentIndex(baudIndex < 8 ? baudIndex : 0);
    cbDataBits->setCurrentIndex(p.Field(P::kUartDataBits) - 5);
    cbParity->setCurrentIndex(p.Field(P::kUartParity));
    cbStopBits->setCurrentIndex(p.Field(P::kUartStopBits) - 1);
    cbPolarity->setCurrentIndex(p.Field(P::kUartPolarity));
    const uint16_t errors = B::Get<uint16_t>(p.Block(), P::kErrorTriggers);
    const bool pattern = p.Field(P::kPatternEnable) != 0;
    // The group also opens as checked when an error bit or the pattern is set without the enable
    // field, so a stored condition is not shown greyed out.
    gbTrigger->setChecked(p.Field(P::kTriggerEnable) != 0 || (errors & 0xE0) != 0 || pattern);
    ckCrcError->setChecked(errors & 0x80);
    ckSymbolError->setChecked(errors & 0x40);
    ckDisparityError->setChecked(errors & 0x20);
    ckPattern->setChecked(pattern);
    const LTPIPatternRecord &record = *reinterpret_cast<const LTPIPatternRecord *>(p.Block() + P::kPattern);
    // Bit 0x20 set means Tx, the first item. StoreTrigger writes it the same way.
    cbPatternDir->setCurrentIndex(record.control & 0x20 ? 0 : 1);
    lePattern->setText(LTPIPatternText(record));
}

void LTPISetDlg::StoreTrigger()
{
    uint8_t *b = m_pParam->Block();
    const bool on = gbTrigger->isChecked();
    m_pParam->SetField(P::kTriggerEnable, on ? 1 : 0);
    uint16_t errors = 0;
    // Each error has its own bit, and a switched-off group stores none. CRC and disparity together
    // give 0x80 + 0x20 = 0xA0.
    if (on && ckCrcError->isChecked())
        errors |= 0x80;
    if (on && ckSymbolError->isChecked())
        errors |= 0x40;
    if (on && ckDisparityError->isChecked())
        errors |= 0x20;
    B::Put<uint16_t>(b, P::kErrorTriggers, errors);
    b[P::kErrorTriggers2] = 0;
    m_pParam->SetField(P::kPatternEnable, on && ckPattern->isChecked() ? 1 : 0);
    LTPIPatternRecord &record = ltpiPatternOf(b);
    // The record is wiped first, then the direction bit is set, then the text is parsed.
    // LTPIParsePattern keeps the upper half of the control byte, so the direction survives; wiping
    // later would lose it.
    std::memset(&record, 0, sizeof record);
    if (cbPatternDir->currentIndex() == 0)
        record.control = 0x20;
    // The pattern is stored even when its trigger is off, so the text is there again the next time
    // the page opens.
    LTPIParsePattern(lePattern->text(), record);
}

void LTPISetDlg::SettingOK()
{
    cChannelWidget::StopDataRateDetect();
    uint8_t *b = m_pParam->Block();
    // Cleared on each OK. The constructor enables the threshold widget when this byte is 0.
    b[8] = 0;
    int polarity = 0;
    for (int r = 0; r < 4; ++r) {
        // A box with no selection reports -1, which is taken as signal 0 to keep the field offset
        // in range.
        const int f = std::max(0, m_cbSignal[r]->currentIndex());
        // The row gives the input and the box gives the signal: Rx CLK chosen in row 0 writes 32
        // into the third field, at kSignalInput + 8. This relies on the four boxes showing
        // different signals, which OnChannelSwap maintains.
        m_pParam->SetField(P::kSignalInput + 4 * f, 32 + r);
        // The button belongs to the row, but its bit is filed under the signal chosen there, as
        // LoadPage expects.
        if (m_bnPolarity[r]->isChecked())
            polarity |= 1 << f;
    }
    m_pParam->SetField(P::kPolarityMask, polarity & 0x0F);
    uint64_t mask = 0;
    for (int f = 0; f < 4; ++f)
        mask |= uint64_t(1) << (m_pParam->SignalInput(f) % 32);
    B::Put<uint64_t>(b, B::kChannelMask, mask);
    B::Put<uint64_t>(b, B::kSecondMask, 0);
    // These options have no control on the page; each OK writes the same fixed values over
    // whatever the block held.
    m_pParam->SetField(P::kFwOption0, 16);
    m_pParam->SetField(P::kRateMode, 2);
    m_pParam->SetField(P::kFwOption2, 0);
    m_pParam->SetField(P::kFwOption1, 0xE0);
    m_pParam->SetField(P::kFwOption12, 0);
    m_pParam->SetField(P::kFwOption13, 0);
    m_pParam->SetField(P::kFwOption14, 0);
    m_pParam->SetField(P::kVendorParsing, ckVendorParsing->isChecked() ? 1 : 0);
    m_pParam->SetField(P::kVendorAdvanced, ckVendorAdvanced->isChecked() ? 1 : 0);
    const int baudIndex = cbBaud->currentIndex();
    m_pParam->SetField(P::kUartBaud, baudIndex >= 0 && baudIndex < 8 ? kLtpiBauds[baudIndex] : 9600);
    m_pParam->SetField(P::kUartDataBits, cbDataBits->currentIndex() + 5);
    m_pParam->SetField(P::kUartParity, cbParity->currentIndex());
    m_pParam->SetField(P::kUartStopBits, cbStopBits->currentIndex() + 1);
    m_pParam->SetField(P::kUartPolarity, cbPolarity->currentIndex());
    m_pParam->SetField(P::kLayout, 3);
    StoreTrigger();
    B::Put<uint16_t>(b, B::kThreshold134, uint16_t(m_pThres->GetThreshold()));
}

void LTPISetDlg::SettingDefault()
{
    // Defaults go into the widgets and not into the block, so they take effect once SettingOK
    // runs. The flag stops OnChannelSwap from shuffling rows between the steps.
    m_fUpdating = true;
    for (int r = 0; r < 4; ++r) {
        m_cbSignal[r]->setCurrentIndex(r);
        setPolarity(r, false);
    }
    m_fUpdating = false;
    ckVendorParsing->setChecked(true);
    ckVendorAdvanced->setChecked(true);
    cbBaud->setCurrentIndex(0);
    // Index 3 is 8 data bits; with the neighbouring lines the UART default is 9600 baud, 8 bits,
    // no parity, 1 stop bit and High polarity.
    cbDataBits->setCurrentIndex(3);
    cbParity->setCurrentIndex(0);
    cbStopBits->setCurrentIndex(0);
    cbPolarity->setCurrentIndex(1);
    gbTrigger->setChecked(false);
    ckCrcError->setChecked(false);
    ckSymbolError->setChecked(false);
    ckDisparityError->setChecked(false);
    ckPattern->setChecked(false);
    cbPatternDir->setCurrentIndex(0);
    lePattern->clear();
    m_pThres->SetThreshold(1600);
}

void LTPISetDlg::OnChannelSwap()
{
    // Changes made by the code, including the one at the end of this method, also raise the signal
    // and have to be ignored.
    if (m_fUpdating)
        return;
    auto *sender = qobject_cast<QComboBox *>(QObject::sender());
    if (!sender)
        return;
    const int v = sender->currentIndex();
    QComboBox *other = nullptr;
    for (QComboBox *c : m_cbSignal)
        if (c != sender && c->currentIndex() == v)
            other = c;
    if (!other)
        return;
    // Collects what the other three rows show, so that the signal left over can go to the
    // displaced row. From 0, 1, 2, 3, choosing 2 in row 0 leaves 0 free, and row 2 receives it.
    // The polarity buttons stay with their rows.
    bool shown[4] = {};
    for (QComboBox *c : m_cbSignal)
        if (c != other && c->currentIndex() >= 0 && c->currentIndex() < 4)
            shown[c->currentIndex()] = true;
    for (int f = 0; f < 4; ++f)
        if (!shown[f]) {
            // Without the flag, setCurrentIndex would call this handler again from within itself.
            m_fUpdating = true;
            other->setCurrentIndex(f);
            m_fUpdating = false;
            break;
        }
}

void LTPISetDlg::OnPolarityToggle()
{
    auto *button = qobject_cast<QToolButton *>(QObject::sender());
    if (button)
        button->setText(button->isChecked() ? kLtpiMinusOverPlus : kLtpiPlusOverMinus);
}

void LTPISetDlg::OnVendorOpen()
{
    // The vendor file is loaded before its path is handed to the desktop, and the editor's changes
    // are not waited for: Reload picks them up afterwards.
    LTPILoadVendorFile();
    const QString path = LTPIVendorFilePath();
    if (desktop().openUrl(QUrl::fromLocalFile(path)))
        return;
    // No handler for the file's type: the user is told where the file is, to edit it by hand.
    QMessageBox box(QMessageBox::Information, tr("LTPI Settings"),
                    tr("No program opens the vendor-field file. Edit it as plain text:\n%1")
                        .arg(QDir::toNativeSeparators(path)),
                    QMessageBox::Ok, this);
    modalDialogs().execMessageBox(box);
}

void LTPISetDlg::OnVendorReload() { LTPILoadVendorFile(); }
