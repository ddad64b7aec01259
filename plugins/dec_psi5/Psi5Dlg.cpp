/*
 * Lays out the settings form, fills it from the stored options or the defaults, and writes it
 * back. Both ways of filling go through showOptions, which sets the widgets with signals blocked
 * and then runs the dependent rules once. After that, user changes reach bitRateRule, versionRule
 * and regionsRule through the connections made in the constructor. Most combo indexes are stored
 * directly as option values, so the order of their items is part of the settings format.
 */
#include "plugins/dec_psi5/Psi5Dlg.h"

#include "plugins/framework/dialog/GroupDecorations.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

using namespace psi5;

namespace {

// The data bit counts offered for version index 0 (V1.3); the other versions offer every count
// from 10 to 28.
const int kV13Bits[] = {8, 10, 16, 20, 24};

// The callers start at 0, so an entry's index equals its number and can be stored as it is.
QComboBox *numbers(int first, int last)
{
    auto *box = new QComboBox;
    for (int k = first; k <= last; ++k)
        box->addItem(QString::number(k));
    return box;
}

} // namespace

cJxPSI5Dlg::cJxPSI5Dlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent, "MS Shell Dlg", 8)
{
    setWindowTitle(tr("PSI5 Settings"));
    KeepDialogText(this); // the dialog has no Chinese form
    auto *channelTitle = new QLabel(tr("Channel"));
    auto *colourTitle = new QLabel(tr("Color"));
    auto *startupTitle = new QLabel(tr("Startup"));
    auto *rangeTitle = new QLabel(tr("Range"));
    auto *regionsTitle = new QLabel(tr("Payload Regions"));
    auto *grid = new QGridLayout;

    QVBoxLayout *channelBox = AddTitledGroup(grid, 0, 0, channelTitle, SectionPicture::Channel);
    auto *channelRow = new QHBoxLayout;
    m_channelText = new QLabel;
    // Room for the widest text is reserved, so the spin box does not shift as the channel number
    // grows.
    m_channelText->setMinimumWidth(m_channelText->fontMetrics().horizontalAdvance(QStringLiteral("CH 127")));
    m_spin = new QSpinBox;
    // The last channel is one below dwMaxCh; a count of zero leaves just channel 0.
    m_spin->setRange(0, std::max(int(cfg->dwMaxCh) - 1, 0));
    channelRow->addWidget(new QLabel(tr("Configuration Channel")));
    channelRow->addSpacing(8);
    channelRow->addWidget(m_channelText);
    channelRow->addWidget(m_spin);
    channelRow->addStretch(1);
    channelBox->addLayout(channelRow);

    QVBoxLayout *colourBox = AddTitledGroup(grid, 0, 1, colourTitle, SectionPicture::Color);
    m_colours = new ColourPickerGrid({tr("Start"), tr("Data"), tr("CRC/Parity")}, 1);
    colourBox->addWidget(m_colours);

    QVBoxLayout *startupBox = AddTitledGroup(grid, 2, 0, startupTitle, SectionPicture::Parameter);
    auto *form = new QFormLayout;
    m_rate = new QComboBox;
    // Custom must stay at the index equal to kCustom, which bitRateRule compares with.
    m_rate->addItems({tr("125 kbps"), tr("189 kbps"), tr("Custom")});
    m_dataBits = new QComboBox;
    m_check = new QComboBox;
    m_check->addItems({tr("Even Parity"), tr("Odd Parity"), tr("CRC-3"), tr("None")});
    m_custom = new QLineEdit;
    // The validator has no range and lets a negative number through; StoreSettings turns that into
    // 0.
    m_custom->setValidator(new QIntValidator(m_custom));
    m_tolerance = new QComboBox;
    // Ten entries, 5% to 50%, give the indexes 0 to 9 that EdgeWindow turns back into a fraction.
    for (int t = 5; t <= 50; t += 5)
        m_tolerance->addItem(QString::asprintf("%d%%", t));
    m_polarity = new QComboBox;
    m_polarity->addItems({tr("Idle Low"), tr("Idle High")});
    m_manchester = new QComboBox;
    m_manchester->addItems({tr("Normal"), tr("Inverted")});
    m_version = new QComboBox;
    m_version->addItems({"V1.3", "V2.0", "V2.1", "V2.2", "V2.3"});
    form->addRow(tr("Bit Rate"), m_rate);
    form->addRow(tr("# of Data Bits"), m_dataBits);
    form->addRow(tr("Error Check"), m_check);
    form->addRow(tr("Custom (ns)"), m_custom);
    form->addRow(tr("Tolerance"), m_tolerance);
    form->addRow(tr("Polarity"), m_polarity);
    form->addRow(tr("Manchester"), m_manchester);
    form->addRow(tr("Version"), m_version);
    startupBox->addLayout(form);

    QVBoxLayout *regionsBox = AddTitledGroup(grid, 2, 1, regionsTitle, SectionPicture::Parameter);
    m_split = new QCheckBox(tr("Split into regions"));
    m_messaging = new QComboBox;
    m_messaging->addItems({"0", "2"});
    m_frameControl = numbers(0, 4);
    m_status = numbers(0, 2);
    m_regionB = numbers(0, 12);
    m_regionA = new QLabel;
    auto *regionForm = new QFormLayout;
    regionForm->addRow(m_split);
    regionForm->addRow(tr("Messaging"), m_messaging);
    regionForm->addRow(tr("Frame Ctrl"), m_frameControl);
    regionForm->addRow(tr("Status"), m_status);
    regionForm->addRow(tr("Region B"), m_regionB);
    regionForm->addRow(tr("Region A"), m_regionA);
    regionsBox->addLayout(regionForm);

    QVBoxLayout *rangeBox = AddTitledGroup(grid, 4, 0, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox({tr("Decode Range"), tr("From"), tr("To")});
    m_range->From()->setItemText(0, tr("Buffer Start"));
    m_range->To()->setItemText(0, tr("Buffer End"));
    for (QComboBox *box : {m_range->From(), m_range->To()})
        box->setItemText(1, tr("Cursor T"));
    rangeBox->addWidget(m_range);
    grid->setRowStretch(6, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({channelTitle, colourTitle, startupTitle, rangeTitle, regionsTitle});

    connect(m_spin, QOverload<int>::of(&QSpinBox::valueChanged), this,
            [this](int v) { m_channelText->setText(QString::asprintf("CH %d", v)); });
    connect(m_rate, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] { bitRateRule(); });
    connect(m_version, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] { versionRule(); });
    // Each of these boxes takes part in the sum for region A, so a change in any of them
    // recomputes it.
    for (QComboBox *box : {m_dataBits, m_messaging, m_frameControl, m_status, m_regionB})
        connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] { regionsRule(); });
    connect(m_split, &QCheckBox::toggled, this, [this] { regionsRule(); });

    m_colours->InitItems();
    // The flag is set by StoreSettings, so a block that was not yet confirmed opens with the
    // defaults instead of its stored words.
    if (!psi5::kWrittenFlag.get(cfg))
        OnDefault();
    else
        showOptions(psi5::ReadOptions(cfg->dwSettings), cfg->iChannelMap[0]);
}

// Refills the list for a version and keeps the given count if it is on offer. Otherwise findText
// gives -1 and the first entry is chosen: 12 bits become 8 under V1.3, and 8 bits become 10 under
// a later version.
void cJxPSI5Dlg::fillDataBits(uint32_t version, int bits)
{
    // Clearing and adding items changes the current index, which would run regionsRule on a
    // half-filled list; callers run it themselves afterwards.
    const QSignalBlocker quiet(m_dataBits);
    m_dataBits->clear();
    if (version == 0)
        for (int b : kV13Bits)
            m_dataBits->addItem(QString::number(b));
    else
        for (int b = 10; b <= 28; ++b)
            m_dataBits->addItem(QString::number(b));
    m_dataBits->setCurrentIndex(std::max(m_dataBits->findText(QString::number(bits)), 0));
}

// Reads the number from the text because the index means a different count in each version's list.
// An empty box gives 0.
int cJxPSI5Dlg::shownDataBits() const
{
    return m_dataBits->currentText().toInt();
}

// Puts a set of options on screen, limiting stored values to what the boxes offer. A channel above
// the spin box's range is cut to its maximum.
void cJxPSI5Dlg::showOptions(const Options &o, int32_t channel)
{
    {
        const QSignalBlocker quiet(m_spin);
        m_spin->setValue(channel);
    }
    m_range->SetIndexes(o.from, o.to);
    for (int k = 0; k < 3; ++k)
        m_colours->SetIndex(k, int(o.colours[k]));
    // With these signals blocked, the rules do not run on a mix of old and new values; they are
    // called once at the end.
    const QSignalBlocker q1(m_rate), q2(m_version), q3(m_split), q4(m_messaging), q5(m_frameControl),
        q6(m_status), q7(m_regionB);
    m_rate->setCurrentIndex(int(std::min<uint32_t>(o.rate, 2)));
    m_version->setCurrentIndex(int(std::min<uint32_t>(o.version, 4)));
    // The version must be set first, because its index decides which counts the list holds.
    fillDataBits(uint32_t(m_version->currentIndex()), int(o.dataBits));
    m_check->setCurrentIndex(int(std::min<uint32_t>(o.check, 3)));
    m_polarity->setCurrentIndex(int(o.polarity & 1));
    m_manchester->setCurrentIndex(int(o.manchester & 1));
    m_tolerance->setCurrentIndex(int(std::min<uint32_t>(o.tolerance, 9)));
    // A stored period of zero or less is shown as 8000, the same value BitPeriod falls back to.
    m_custom->setText(QString::number(o.customNs > 0 ? o.customNs : 8000));
    m_split->setChecked(o.split);
    // The box holds the widths 0 and 2, so a stored 2 becomes index 1 and a stored 1 falls to
    // index 0.
    m_messaging->setCurrentIndex(o.messaging > 1 ? 1 : 0);
    m_frameControl->setCurrentIndex(std::clamp(o.frameControl, 0, 4));
    m_status->setCurrentIndex(std::clamp(o.status, 0, 2));
    m_regionB->setCurrentIndex(std::clamp(o.regionB, 0, 12));
    bitRateRule();
    regionsRule();
    // The spin box was set with its signal blocked, so its label has to be updated by hand.
    m_channelText->setText(QString::asprintf("CH %d", m_spin->value()));
}

void cJxPSI5Dlg::bitRateRule()
{
    m_custom->setEnabled(m_rate->currentIndex() == int(kCustom));
}

// Takes the shown count before the list is cleared, with 10 standing in for an empty box, and
// offers it to the new list. The refill is silent, so region A is recomputed here.
void cJxPSI5Dlg::versionRule()
{
    int bits = shownDataBits();
    if (bits <= 0)
        bits = 10;
    fillDataBits(uint32_t(m_version->currentIndex()), bits);
    regionsRule();
}

void cJxPSI5Dlg::regionsRule()
{
    const bool on = m_split->isChecked();
    for (QComboBox *box : {m_messaging, m_frameControl, m_status, m_regionB})
        box->setEnabled(on);
    // Region A gets what the other regions leave: 20 data bits less messaging 2, frame control 3,
    // status 1 and region B 4 make 10. With 10 data bits the same choice gives 0, and a larger
    // region B a negative number shown with the note. The sum is kept current even while the split
    // is off.
    const int a = shownDataBits() - (m_messaging->currentIndex() == 1 ? 2 : 0) - m_frameControl->currentIndex() -
                  m_status->currentIndex() - m_regionB->currentIndex();
    m_regionA->setText(a < 0 ? QString::asprintf("%d  (exceeds # data bits)", a) : QString::asprintf("%d", a));
}

// Changes just the widgets; the settings block stays as it is until StoreSettings runs.
void cJxPSI5Dlg::OnDefault()
{
    showOptions(DefaultOptions(), 0);
}

bool cJxPSI5Dlg::StoreSettings(_PLUGINCFG *cfg)
{
    // Starts from the stored options, so a field without a widget here would keep its value when
    // they are written back.
    Options o = psi5::ReadOptions(cfg->dwSettings);
    cfg->iChannelMap[0] = m_spin->value();
    o.from = m_range->FromIndex();
    o.to = m_range->ToIndex();
    for (int k = 0; k < 3; ++k)
        o.colours[k] = uint32_t(m_colours->Index(k));
    // Marks the block as confirmed, so the next dialog shows these values instead of the defaults.
    cfg->wDecoderFlags = uint16_t(psi5::kWrittenFlag.At(1));
    o.rate = uint32_t(m_rate->currentIndex());
    o.version = uint32_t(m_version->currentIndex());
    o.dataBits = uint32_t(std::max(shownDataBits(), 0));
    o.check = uint32_t(m_check->currentIndex());
    o.polarity = uint32_t(m_polarity->currentIndex());
    o.manchester = uint32_t(m_manchester->currentIndex());
    o.tolerance = uint32_t(m_tolerance->currentIndex());
    // Text that is no number and negative numbers both become 0, which is read as the 8000 ns
    // default.
    o.customNs = std::max(m_custom->text().toInt(), 0);
    o.split = m_split->isChecked();
    o.messaging = m_messaging->currentIndex() == 1 ? 2 : 0;
    o.frameControl = m_frameControl->currentIndex();
    o.status = m_status->currentIndex();
    o.regionB = m_regionB->currentIndex();
    WriteOptions(o, cfg->dwSettings);
    return true;
}
