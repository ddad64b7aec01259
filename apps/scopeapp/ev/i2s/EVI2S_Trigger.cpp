/*
 * Builds the trigger page in code and moves its settings between the widgets and the trigger
 * record. Loading takes the pattern width from the decode record, formats both bounds at that
 * width and registers the entries with the checker again. The checker reports bad entries back to
 * the page, which gathers them into a bit mask and passes it on as a signal. Storing parses the
 * texts at the width of the last load, so a page should be loaded before it is stored.
 */
#include "apps/scopeapp/ev/i2s/EVI2S_Trigger.h"

#include "apps/scopeapp/ev/i2s/EVI2S_Struct.h"
#include "common/triggers/BitPattern.h"
#include "core/triggers/clause/cEditValueChecker.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cstring>

using jx::triggers::BitPattern;

namespace {

// Texts of the EVI2S_Trigger context: lupdate reads the calls made through this class.
struct I2STriggerText {
    Q_DECLARE_TR_FUNCTIONS(EVI2S_Trigger)
};

} // namespace

EVI2S_Trigger::EVI2S_Trigger(VirtualEVStruct *data, QWidget *parent)
    : VirtualTriggerSettings_EV(data, parent), m_checker(new cEditValueChecker)
{
    setObjectName(QStringLiteral("EVI2S_Trigger"));
    resize(690, 236);
    setFont(QFont(QStringLiteral("Arial")));
    setWindowTitle(I2STriggerText::tr("Form"));
    auto *top = new QVBoxLayout(this);
    auto *box = new QGroupBox(I2STriggerText::tr("Data"), this);
    box->setObjectName(QStringLiteral("gbData"));
    auto *rows = new QVBoxLayout(box);
    // Adds a named row widget to the group box and returns it with its layout, so the caller can
    // fill it.
    const auto row = [box, rows](const char *name) {
        auto *w = new QWidget(box);
        w->setObjectName(QLatin1String(name));
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        rows->addWidget(w);
        return std::make_pair(w, h);
    };
    const auto label = [](QWidget *parent, const char *name, const QString &t) {
        auto *l = new QLabel(t, parent);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    // This row stays empty, as the method is fixed to data match.
    row("wdMethod");
    auto ch = row("wdChannel");
    QLabel *lbCh = label(ch.first, "lbCh", I2STriggerText::tr("Channel"));
    lbCh->setMinimumWidth(80);
    m_channel = new QComboBox(ch.first);
    m_channel->setObjectName(QStringLiteral("cbCh"));
    m_channel->setMinimumWidth(120);
    ch.second->addWidget(lbCh);
    ch.second->addWidget(m_channel);
    ch.second->addStretch();
    auto pattern = row("wdPattern");
    QLabel *lbPattern = label(pattern.first, "lbPattern", I2STriggerText::tr("Pattern"));
    lbPattern->setMinimumWidth(80);
    lbPattern->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_match = new QComboBox(pattern.first);
    m_match->setObjectName(QStringLiteral("cbMatch"));
    m_match->setMinimumWidth(120);
    m_match->setMaximumWidth(140);
    pattern.second->addWidget(lbPattern);
    pattern.second->addWidget(m_match);
    pattern.second->addStretch();
    auto values = row("wdPatternValue");
    values.second->addSpacing(86);
    m_outLow = label(values.first, "lbOutRangeLow", I2STriggerText::tr("Value <"));
    const auto entry = [](QWidget *parent, const char *name) {
        auto *e = new QLineEdit(parent);
        e->setObjectName(QLatin1String(name));
        e->setMinimumWidth(120);
        e->setMaximumWidth(140);
        return e;
    };
    m_low = entry(values.first, "lePtnLow");
    m_inRange = label(values.first, "lbInRange", I2STriggerText::tr("< Value <"));
    m_outHigh = label(values.first, "lbOutRangeHigh", I2STriggerText::tr(" OR  Value >"));
    m_high = entry(values.first, "lePtnHigh");
    for (QWidget *w : {static_cast<QWidget *>(m_outLow), static_cast<QWidget *>(m_low),
                       static_cast<QWidget *>(m_inRange), static_cast<QWidget *>(m_outHigh),
                       static_cast<QWidget *>(m_high)})
        values.second->addWidget(w);
    values.second->addStretch();
    auto duration = row("wdDuration");
    QLabel *lbDuration = label(duration.first, "lbDuration", I2STriggerText::tr("Duration"));
    lbDuration->setMinimumWidth(80);
    m_duration = new QSpinBox(duration.first);
    m_duration->setObjectName(QStringLiteral("spDuration"));
    // One to 65536 frames are exactly what the 16-bit durationMinus1 can hold as 0 to 65535.
    m_duration->setRange(1, 65536);
    m_duration->setSuffix(I2STriggerText::tr(" frame(s)"));
    m_duration->setMinimumWidth(120);
    duration.second->addWidget(lbDuration);
    duration.second->addWidget(m_duration);
    duration.second->addStretch();
    top->addWidget(box);
    top->addStretch();

    // Connects by object name, so it must come after the widgets are created and named. It must
    // also come before the combo boxes are filled: the first item moves the index from -1 to 0,
    // and that signal makes on_cbMatch_currentIndexChanged hide the range labels and the upper
    // entry.
    QMetaObject::connectSlotsByName(this);
    connect(m_checker.get(), &cEditValueChecker::sig_EditValueErr, this, &EVI2S_Trigger::on_EditValueErr);
    // The item data carry the channel codes of ucMethod, which differ from the row numbers: row 0
    // is code 2.
    m_channel->addItem(I2STriggerText::tr("Both"), 2);
    m_channel->addItem(I2STriggerText::tr("Left"), 0);
    m_channel->addItem(I2STriggerText::tr("Right"), 3);
    const char *const matches[] = {"=", "!=", ">=", "<=", "In Range", "Out Range"};
    // Here row and code are equal, and on_cbMatch_currentIndexChanged relies on it when it tests
    // the index for 4 and 5.
    for (int i = 0; i < 6; ++i)
        m_match->addItem(I2STriggerText::tr(matches[i]), i);
}

EVI2S_Trigger::~EVI2S_Trigger()
{
    // The checker watches the page's edits: it goes before they do.
    m_checker.reset();
}

// In Range reads as low < Value < high, Out Range as Value < low OR Value > high. Hiding the upper
// entry does not clear its text.
void EVI2S_Trigger::on_cbMatch_currentIndexChanged(int iIndex)
{
    m_outLow->setVisible(iIndex == 5);
    m_inRange->setVisible(iIndex == 4);
    m_outHigh->setVisible(iIndex == 5);
    m_high->setVisible(iIndex == 4 || iIndex == 5);
}

// Keeps one bit per entry and ignores other objects. The signal carries the mask and not a count:
// a bad upper entry alone gives 2, both bad give 3, and 0 means no error.
void EVI2S_Trigger::on_EditValueErr(QObject *edit, bool error)
{
    const int bit = edit == m_low ? 0 : edit == m_high ? 1 : -1;
    if (bit < 0)
        return;
    m_errorBits = error ? m_errorBits | (1u << bit) : m_errorBits & ~(1u << bit);
    emit sig_Valid(int(m_errorBits));
}

// The data must be an EVI2S_Struct, as the cast is unchecked. Loading also changes the record: it
// clears the method bits, so another method is lost once the page has been loaded.
void EVI2S_Trigger::LoadFromStruct(VirtualEVStruct *data)
{
    auto *s = static_cast<EVI2S_Struct *>(data);
    EV_I2S_TRIGGER &t = *s->pTrigger;
    // The page offers data-match triggers only.
    t.ucMethod = uint8_t(t.ucMethod & ~7u);
    // Channel code 1 has no item, so findData gives -1 and the box keeps its earlier choice.
    // Compare codes 6 and 7 behave the same way below.
    const int channel = m_channel->findData(i2sev::channel(t.ucMethod));
    if (channel >= 0)
        m_channel->setCurrentIndex(channel);
    const int match = m_match->findData(i2sev::compare(t.ucMethod));
    if (match >= 0)
        m_match->setCurrentIndex(match);
    // The width must be set before the texts are formatted: 15 in the record means 16 bits, or
    // four hex digits.
    m_width = i2sev::patternWidth(s->pDecode->dataBitsMinus1);
    m_low->setText(patternText(t.value, t.valueMask, m_width));
    m_high->setText(patternText(t.upperValue, t.upperMask, m_width));
    // The checker takes the width along with the entry, so both entries are removed and added
    // again to follow a changed word length.
    m_checker->RemoveAll();
    m_checker->AddEdit(m_low, uint8_t(m_width));
    m_checker->AddEdit(m_high, uint8_t(m_width));
    m_checker->CheckAll();
    m_duration->setValue(int(t.durationMinus1) + 1);
}

// Writes method 0 along with the channel and compare codes, then the patterns and the duration.
void EVI2S_Trigger::StoreToStruct(VirtualEVStruct *data)
{
    EV_I2S_TRIGGER &t = *static_cast<EVI2S_Struct *>(data)->pTrigger;
    // With no item selected the data convert to 0, which is the code for Left.
    const int channel = m_channel->currentData().toInt() & 3;
    const int compare = m_match->currentIndex() >= 0 ? m_match->currentData().toInt() : 0;
    t.ucMethod = i2sev::methodByte(0, channel, compare);
    // At 16 bits, 1X00h gives the value 0x1000 and the mask 0xF0FF: the X digit is 0 in both.
    patternBits(m_low->text(), m_width, t.value, t.valueMask);
    if (compare == 4 || compare == 5) {
        // An empty upper entry is a bound of all don't-care bits.
        patternBits(m_high->text(), m_width, t.upperValue, t.upperMask);
    } else {
        // The hidden upper entry may still hold an old bound, so the single pattern is copied
        // instead of parsing that text.
        t.upperValue = t.value;
        t.upperMask = t.valueMask;
    }
    t.durationMinus1 = uint16_t(m_duration->value() - 1);
}

// Changes the widgets alone; the record follows at the next StoreToStruct. The width stays that of
// the last load.
void EVI2S_Trigger::SetDefaults()
{
    m_channel->setCurrentIndex(0);
    m_match->setCurrentIndex(0);
    // A mask of 0 compares no bit, so every digit shows as X, XXXXh at 16 bits.
    const QString any = patternText(0, 0, m_width);
    m_low->setText(any);
    m_high->setText(any);
    m_checker->CheckAll();
    m_duration->setValue(1);
}
