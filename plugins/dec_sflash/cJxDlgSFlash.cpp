/*
 * Builds the settings form of a serial-flash decoder, fills it from a configuration block and
 * writes the choices back into that block. The constructor lays out the controls, connects them
 * and loads the block, or falls back on OnDefault when the block was never stored. The chosen
 * part's flag word steers the form: OnDevice turns it into enabled and disabled controls, and the
 * small rule methods then refine single groups. Enabled state is therefore data as well as looks,
 * since StoreSettings reads it to decide which bits to set and how many inputs to report. Whatever
 * changes a part or a lane option has to go through OnDevice before the block is stored.
 */
#include "plugins/dec_sflash/cJxDlgSFlash.h"

#include "plugins/dec_sflash/SflashCommands.h"
#include "plugins/dec_sflash/SflashDialogLanguage.h"
#include "plugins/dec_sflash/SflashSettings.h"
#include "plugins/dec_sflash/cJxDlgSpainsion.h"

#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/GroupDecorations.h"

#include "core/seams/ModalDialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

using namespace sflash;

namespace {

// Row indexes into the ChannelRows list, in the order of the labels given to it in the
// constructor. SIO4 to SIO7 are the four consecutive rows from kRowSio4, which the loops in
// OnDevice rely on.
enum SlotRow { kRowSio1 = 3, kRowSio2 = 4, kRowSio3 = 5, kRowSio4 = 6, kRowDqs = 10 };

} // namespace

// The order of the steps matters: all controls exist before the signals are connected, and the
// lists are filled before stored values are selected in them. Loading runs with the toggled
// handlers already connected, so those rules may run several times before the final calls at the
// end.
cJxDlgSFlash::cJxDlgSFlash(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent)
{
    setWindowTitle(tr("Serial Flash (25 Series) Settings"));
    auto *channelTitle = new QLabel(tr("Channel"));
    auto *rangeTitle = new QLabel(tr("Range"));
    auto *grid = new QGridLayout;

    QVBoxLayout *channels = AddTitledGroup(grid, 0, 0, channelTitle, SectionPicture::Channel);
    // The position of a label is the slot number of its channel, so the order has to match SlotRow
    // and the slots of iChannelMap.
    m_channels = new ChannelRows(cfg, {tr("CS#"), tr("SCLK"), tr("SI/SIO0"), tr("SO/SIO1"), tr("WP#/SIO2"),
                                       tr("Hold#/SIO3"), tr("SIO4"), tr("SIO5"), tr("SIO6"), tr("SIO7"), tr("DQS")});
    channels->addWidget(m_channels);
    m_boxes[kDqs] = new QCheckBox(tr("DQS"));
    channels->addWidget(m_boxes[kDqs]);
    channels->addStretch(1);

    auto *right = new QVBoxLayout;
    auto *partRow = new QGridLayout;
    partRow->addWidget(new QLabel(tr("Manufacturer")), 0, 0);
    m_maker = new QComboBox;
    partRow->addWidget(m_maker, 0, 1);
    partRow->addWidget(new QLabel(tr("Device")), 1, 0);
    m_device = new QComboBox;
    partRow->addWidget(m_device, 1, 1);
    right->addLayout(partRow);

    auto *startup = new QGroupBox(tr("The flash Startup mode"));
    auto *startupBox = new QGridLayout(startup);
    m_boxes[kQuadStart] = new QCheckBox(tr("Startup in QPI/Quad SPI mode"));
    m_boxes[kDualStart] = new QCheckBox(tr("Startup in Dual SPI mode"));
    m_boxes[kFourByteStart] = new QCheckBox(tr("Startup in 4-Byte ADDR. mode"));
    m_boxes[kPemStart] = new QCheckBox(tr("Startup in PEM mode"));
    m_boxes[kOctalStart] = new QCheckBox(tr("Startup in Octal mode"));
    m_boxes[kDtrStart] = new QCheckBox(tr("Startup in DTR mode"));
    m_octalStr = new QRadioButton(tr("STR"));
    m_octalDtr = new QRadioButton(tr("DTR"));
    // An explicit group makes these two rates exclude each other independently of other radio
    // buttons. The PEM rates get their own group below because they sit directly in the dialog,
    // while the SI and SO choice relies on sharing a group box.
    auto *octalRates = new QButtonGroup(this);
    octalRates->addButton(m_octalStr);
    octalRates->addButton(m_octalDtr);
    startupBox->addWidget(m_boxes[kQuadStart], 0, 0, 1, 3);
    startupBox->addWidget(m_boxes[kDualStart], 1, 0, 1, 3);
    startupBox->addWidget(m_boxes[kFourByteStart], 2, 0, 1, 3);
    startupBox->addWidget(m_boxes[kPemStart], 3, 0, 1, 3);
    startupBox->addWidget(m_boxes[kOctalStart], 4, 0);
    startupBox->addWidget(m_octalStr, 4, 1);
    startupBox->addWidget(m_octalDtr, 4, 2);
    startupBox->addWidget(m_boxes[kDtrStart], 5, 0, 1, 3);
    right->addWidget(startup);

    auto *options = new QGridLayout;
    m_boxes[kDummy] = new QCheckBox(tr("Dummy Cycles"));
    m_dummyList = new QComboBox;
    m_latency = new QPushButton(tr("Settings..."));
    options->addWidget(m_boxes[kDummy], 0, 0);
    options->addWidget(m_dummyList, 0, 1);
    options->addWidget(m_latency, 0, 2);
    m_boxes[kWrap] = new QCheckBox(tr("Wrap Around"));
    m_wrapList = new QComboBox;
    m_wrapList->addItems({tr("8 B"), tr("16 B"), tr("32 B"), tr("64 B")});
    options->addWidget(m_boxes[kWrap], 1, 0);
    options->addWidget(m_wrapList, 1, 1);
    m_boxes[kQe] = new QCheckBox(tr("QE bit set"));
    m_boxes[kSecurity] = new QCheckBox(tr("Security Field"));
    options->addWidget(m_boxes[kQe], 2, 0);
    options->addWidget(m_boxes[kSecurity], 2, 1);
    right->addLayout(options);

    auto *decode = new QGroupBox(tr("Decode option"));
    auto *decodeBox = new QVBoxLayout(decode);
    m_boxes[kSiOnly] = new QCheckBox(tr("Decode SI Only"));
    m_boxes[kSingleOnly] = new QCheckBox(tr("Decode Single Mode Only"));
    decodeBox->addWidget(m_boxes[kSiOnly]);
    decodeBox->addWidget(m_boxes[kSingleOnly]);
    right->addWidget(decode);
    auto *unknown = new QGroupBox(tr("When Command unknown "));
    auto *unknownBox = new QHBoxLayout(unknown);
    m_decodeSi = new QRadioButton(tr("Decode SI "));
    m_decodeSo = new QRadioButton(tr("Decode SO"));
    unknownBox->addWidget(m_decodeSi);
    unknownBox->addWidget(m_decodeSo);
    right->addWidget(unknown);

    auto *pemRow = new QHBoxLayout;
    m_boxes[kAlwaysPem] = new QCheckBox(tr("Always in PEM mode"));
    m_pemStr = new QRadioButton(tr("STR"));
    m_pemDtr = new QRadioButton(tr("DTR"));
    auto *pemRates = new QButtonGroup(this);
    pemRates->addButton(m_pemStr);
    pemRates->addButton(m_pemDtr);
    pemRow->addWidget(m_boxes[kAlwaysPem]);
    pemRow->addWidget(m_pemStr);
    pemRow->addWidget(m_pemDtr);
    right->addLayout(pemRow);
    m_boxes[kReducedReport] = new QCheckBox(tr("Reduced Report"));
    m_boxes[kReducedStatus] = new QCheckBox(tr("Reduced Read Status(05h)"));
    m_boxes[kRisingEdge] = new QCheckBox(tr("Read data on the rising edge of CLK"));
    right->addWidget(m_boxes[kReducedReport]);
    right->addWidget(m_boxes[kReducedStatus]);
    right->addWidget(m_boxes[kRisingEdge]);

    auto *timing = new QGridLayout;
    m_tclqv = new QSlider(Qt::Horizontal);
    // Positions count steps from the smallest time: 0 to 14 stand for 1.25 to 18.75 ns here, and 0
    // to 30 stand for 5 to 155 ns on the tSHSL slider.
    m_tclqv->setRange(0, 14);
    m_tclqv->setTickInterval(3);
    m_tclqv->setTickPosition(QSlider::TicksBelow);
    m_tclqvText = new QLabel;
    m_tshsl = new QSlider(Qt::Horizontal);
    m_tshsl->setRange(0, 30);
    m_tshsl->setTickInterval(8);
    m_tshsl->setTickPosition(QSlider::TicksBelow);
    m_tshslText = new QLabel;
    timing->addWidget(m_tclqv, 0, 0);
    timing->addWidget(m_tclqvText, 0, 1);
    timing->addWidget(m_tshsl, 1, 0);
    timing->addWidget(m_tshslText, 1, 1);
    right->addLayout(timing);
    grid->addLayout(right, 1, 1);
    grid->setColumnStretch(1, 1);

    QVBoxLayout *range = AddTitledGroup(grid, 2, 0, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox;
    range->addWidget(m_range);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({channelTitle, rangeTitle});

    // Each manufacturer is listed once. Its item data is the id of its first part in the table,
    // which is the key fillDevices expects.
    for (const PartRecord &p : Parts())
        if (m_maker->findText(QString::fromLatin1(p.manufacturer)) < 0)
            m_maker->addItem(QString::fromLatin1(p.manufacturer), QVariant(uint(p.id)));

    // The activated signal comes from the user's choice only, not from setCurrentIndex. Code that
    // selects a maker or device itself, such as selectPart and OnDefault, therefore has to see to
    // the device list and OnDevice on its own.
    connect(m_maker, QOverload<int>::of(&QComboBox::activated), this, [this](int) {
        fillDevices(m_maker->currentData().toUInt());
        m_device->setCurrentIndex(0);
        OnDevice();
    });
    connect(m_device, QOverload<int>::of(&QComboBox::activated), this, [this](int) { OnDevice(); });
    // Using clicked rather than toggled keeps setChecked calls in the constructor and in OnDefault
    // from running OnDevice, which is called once afterwards instead.
    connect(m_boxes[kSiOnly], &QCheckBox::clicked, this, &cJxDlgSFlash::OnDevice);
    connect(m_boxes[kSingleOnly], &QCheckBox::clicked, this, &cJxDlgSFlash::OnDevice);
    // The two startup lane modes exclude each other: the one just checked stays.
    connect(m_boxes[kQuadStart], &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            m_boxes[kDualStart]->setChecked(false);
    });
    connect(m_boxes[kDualStart], &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            m_boxes[kQuadStart]->setChecked(false);
    });
    // These use toggled, so they also follow setChecked while a block is loaded. They do not fire
    // when a box is merely enabled or disabled, which is why OnDevice sets the lists again.
    connect(m_boxes[kDummy], &QCheckBox::toggled, this, [this](bool on) { m_dummyList->setEnabled(on); });
    connect(m_boxes[kWrap], &QCheckBox::toggled, this, [this](bool on) { m_wrapList->setEnabled(on); });
    connect(m_boxes[kDqs], &QCheckBox::toggled, this, [this] { dqsRule(); });
    connect(m_boxes[kOctalStart], &QCheckBox::toggled, this, [this] { octalRule(); });
    connect(m_boxes[kAlwaysPem], &QCheckBox::toggled, this, [this] { pemRule(); });
    connect(m_boxes[kRisingEdge], &QCheckBox::toggled, this, [this] { risingEdgeRule(); });
    connect(m_tclqv, &QSlider::valueChanged, this, [this] { updateTimingTexts(); });
    connect(m_tshsl, &QSlider::valueChanged, this, [this] { updateTimingTexts(); });
    connect(m_latency, &QPushButton::clicked, this, &cJxDlgSFlash::OnLatencySettings);

    // The resource's control ids as object names, by which scripted users find the controls.
    static const int kSpinIds[kChannelSlots] = {7004, 7003, 7006, 7012, 7014, 7016, 7018, 7020, 7022, 7024, 7026};
    for (int s = 0; s < kChannelSlots; ++s)
        m_channels->Spin(s)->setObjectName(QStringLiteral("id%1").arg(kSpinIds[s]));
    const std::pair<int, int> kBoxIds[] = {{kDqs, 15038},       {kQuadStart, 15006}, {kDualStart, 15008},
                                           {kFourByteStart, 15015}, {kPemStart, 15011}, {kOctalStart, 15030},
                                           {kDtrStart, 15044},  {kDummy, 15022},     {kWrap, 15023},
                                           {kQe, 15025},        {kSecurity, 15041},  {kSiOnly, 15012},
                                           {kSingleOnly, 15013}, {kAlwaysPem, 15014}, {kReducedReport, 29095},
                                           {kReducedStatus, 29096}, {kRisingEdge, 29097}};
    for (const auto &b : kBoxIds)
        m_boxes[b.first]->setObjectName(QStringLiteral("id%1").arg(b.second));
    m_maker->setObjectName(QStringLiteral("id15009"));
    m_device->setObjectName(QStringLiteral("id15010"));
    m_dummyList->setObjectName(QStringLiteral("id15020"));
    m_wrapList->setObjectName(QStringLiteral("id15024"));
    m_latency->setObjectName(QStringLiteral("id15042"));
    m_tclqv->setObjectName(QStringLiteral("id15026"));
    m_tshsl->setObjectName(QStringLiteral("id15028"));

    const uint16_t o = cfg->wDecoderFlags;
    const uint32_t w0 = cfg->dwSettings[0], w1 = cfg->dwSettings[1];
    m_word3 = cfg->dwSettings[3];
    // The flags of word 1 count only once kWritten is set; before that their boxes load unchecked
    // and both rate pairs load as STR. The two rate bits have opposite senses: kOctalStr set means
    // STR, whereas kPemDtr set means DTR.
    const bool words = w0 & w0::kWritten;
    m_boxes[kDqs]->setChecked(words && (w1 & w1::kDqs));
    m_boxes[kOctalStart]->setChecked(words && (w1 & w1::kOctalStart));
    (words && !(w1 & w1::kOctalStr) ? m_octalDtr : m_octalStr)->setChecked(true);
    (words && (w1 & w1::kPemDtr) ? m_pemDtr : m_pemStr)->setChecked(true);
    m_boxes[kReducedStatus]->setChecked(words && (w1 & w1::kReducedStatus));
    m_boxes[kRisingEdge]->setChecked(words && (w1 & w1::kRisingEdge));
    m_boxes[kSecurity]->setChecked(words && (w1 & w1::kSecurity));
    m_boxes[kDtrStart]->setChecked(words && (w1 & w1::kDtrStart));
    m_boxes[kDualStart]->setChecked(words && (w1 & w1::kDualStart));
    m_channels->Load(cfg);
    // Comes after Load so that this value is the one left in the DQS row. With an input count of 7
    // the strobe is read from slot 6; the clamp keeps a count of 0 or one above 11 inside the map.
    if (w1 & w1::kStrobeCopied) // the strobe's own slot holds the channel behind the last lane
        m_channels->SetValue(kRowDqs, cfg->iChannelMap[std::clamp<int>(int(cfg->dwInputCount) - 1, 0, 10)]);
    m_boxes[kQuadStart]->setChecked(o & opt::kQuadStart);
    m_boxes[kSiOnly]->setChecked(o & opt::kSiOnly);
    m_boxes[kSingleOnly]->setChecked(o & opt::kSingleOnly);
    m_boxes[kFourByteStart]->setChecked(o & opt::kFourByteStart);
    m_boxes[kPemStart]->setChecked(o & opt::kPemStart);
    m_boxes[kDummy]->setChecked(o & opt::kDummy);
    m_boxes[kQe]->setChecked(o & opt::kQeSet);
    m_boxes[kReducedReport]->setChecked(o & opt::kReducedReport);
    m_boxes[kAlwaysPem]->setChecked(w0 & w0::kAlwaysPem);
    m_boxes[kWrap]->setChecked(o & opt::kWrap);
    m_wrapList->setCurrentIndex(int(kWrapIndexField.From(o)));
    (o & opt::kUnknownAsRead ? m_decodeSo : m_decodeSi)->setChecked(true);
    m_range->SetIndexes(kRangeFrom.From(w0), kRangeTo.From(w0));

    const uint32_t id = cfg->dwSettings[2];
    // StoreSettings sets kMade, so a block without it has never been saved from this dialog and
    // gets the defaults.
    if (o & opt::kMade) {
        selectPart(id);
        // Has to run before the dummy selection is restored, because it rebuilds that list and
        // resets it to the first entry. The selection is then capped at the last entry, as the
        // lists differ in length from part to part.
        OnDevice();
        m_dummyList->setCurrentIndex(std::min(DummySelection(cfg), m_dummyList->count() - 1));
        const PartRecord *part = FindPart(id);
        // The fields hold the slider position plus one, so 0 means that no time was stored. In
        // that case the part's own time is used, or the lowest position if the id is unknown.
        const uint32_t clq = kTclqvField.From(w0), shs = kTshslField.From(w0);
        m_tclqv->setValue(clq ? int(clq) - 1 : part ? int(part->tclqv / 125) - 1 : 0);
        m_tshsl->setValue(shs ? int(shs) - 1 : part ? int(part->tshsl / 500) - 1 : 0);
    } else {
        OnDefault();
    }
    // Called outright because toggled and valueChanged fire only on a change: a box that was
    // unchecked from the start would never have run its rule. pemRule also has to follow OnDevice,
    // which enables the PEM startup box from the part flags alone.
    updateTimingTexts();
    pemRule();
    risingEdgeRule();
    sflash::ApplyDialogLanguage(this);
    // From here on OnDevice moves the sliders to the times of a newly chosen part. Doing so
    // earlier would be pointless for a stored block, whose own times are set above.
    m_firstRunDone = true;
}

// Returns null for an id outside the BoxId range, including kBoxes itself, which is the count and
// not a box.
QCheckBox *cJxDlgSFlash::Box(int id) const
{
    return id >= 0 && id < kBoxes ? m_boxes[id] : nullptr;
}

// The flags of the part selected now, or 0 if the device list is empty or its id is not in the
// table. With 0, OnDevice takes its last branch and switches the multi-lane options off.
uint32_t cJxDlgSFlash::PartFlags() const
{
    const PartRecord *p = FindPart(m_device->currentData().toUInt());
    return p ? p->flags : 0;
}

// Lists the parts that share the manufacturer of the part with id key, so any part of a maker can
// serve as the key. An id that is not in the table selects the first group, and an empty table
// leaves the list empty. OnDevice is not called here; the caller does that once it has picked a
// device.
void cJxDlgSFlash::fillDevices(uint32_t key)
{
    m_device->clear();
    const PartRecord *group = FindPart(key);
    if (!group && !Parts().empty())
        group = &Parts().front(); // a key of 0 takes the first group
    if (!group)
        return;
    for (const PartRecord &p : Parts())
        if (QString::fromLatin1(p.manufacturer) == QString::fromLatin1(group->manufacturer))
            m_device->addItem(QString::fromLatin1(p.name), QVariant(uint(p.id)));
}

// Selects the maker first, since the device can only be found once that maker's list is filled.
// Failed lookups return -1, which the max turns into the first entry, so an unknown id ends on the
// first device of the first maker.
void cJxDlgSFlash::selectPart(uint32_t id)
{
    const PartRecord *part = FindPart(id);
    const QString maker = QString::fromLatin1(part ? part->manufacturer : Parts().front().manufacturer);
    m_maker->setCurrentIndex(std::max(m_maker->findText(maker), 0));
    fillDevices(m_maker->currentData().toUInt());
    m_device->setCurrentIndex(std::max(m_device->findData(QVariant(uint(id))), 0));
}

// Fills the dummy clock list in the form the part's flags call for. What gets stored is the index
// and not the clock count, so the same index means different clocks on different parts. The
// selection returns to 0, and a caller that wants to keep one has to set it again afterwards.
void cJxDlgSFlash::rebuildDummyList()
{
    const uint32_t f = PartFlags();
    m_dummyList->clear();
    m_dummyList->show();
    m_latency->hide();
    QStringList items;
    // This list runs downwards: index 0 is 20 clocks, index 1 is 18 and index 7 is 6.
    if (f & 0x400) {
        for (int clocks = 20; clocks >= 6; clocks -= 2)
            items << tr("%1 Clk").arg(clocks);
    } else if (f & 0x800) {
        // Here the index equals the clock count, up to 15, the highest index that any of these
        // lists reaches.
        for (int clocks = 0; clocks <= 15; ++clocks)
            items << tr("%1 Clk").arg(clocks);
    } else {
        // Index 0 is 2 clocks and index 7 is 16, so the count is twice the index plus two.
        for (int clocks = 2; clocks <= 16; clocks += 2)
            items << tr("%1 Clk").arg(clocks);
        // The list is filled although it is hidden, so that OnLatencySettings can select an entry
        // by latency code. StoreSettings takes the code from m_word3 for such parts and does not
        // read the list.
        if (f & 0x2000) { // the latency is set by its own dialog
            m_dummyList->hide();
            m_latency->show();
            items.clear();
            for (int clocks = 0; clocks <= 15; ++clocks)
                items << tr("%1 Clk").arg(clocks);
        }
    }
    m_dummyList->addItems(items);
    m_dummyList->setCurrentIndex(0);
}

// Brings the whole form in line with the selected part and the two decode restrictions. The
// strobe, the octal startup and the upper four lanes are switched off first, so the branches below
// only need to enable them where the part has them. Check marks are left alone, which means that a
// choice disabled for one part is back when a part that offers it is selected.
void cJxDlgSFlash::OnDevice()
{
    const uint32_t f = PartFlags();
    const bool siOnly = m_boxes[kSiOnly]->isChecked(), single = m_boxes[kSingleOnly]->isChecked();
    for (int row = kRowSio4; row <= kRowSio4 + 3; ++row)
        m_channels->EnableRow(row, false);
    m_boxes[kDqs]->setEnabled(false);
    m_boxes[kOctalStart]->setEnabled(false);
    rebuildDummyList();
    auto sio23 = [&](bool on) {
        m_channels->EnableRow(kRowSio2, on);
        m_channels->EnableRow(kRowSio3, on);
    };
    const int multiLane[] = {kQuadStart, kFourByteStart, kPemStart, kAlwaysPem, kSingleOnly, kQe, kDummy};
    // Parts with flag 0x200 can use all eight lanes. The test comes before the one for 0x2, so a
    // part with both flags is handled here. Decoding SI only or single mode only takes the extra
    // lanes away again.
    if (f & 0x200) {
        m_boxes[kQuadStart]->setEnabled(false);
        m_boxes[kPemStart]->setEnabled(false);
        m_boxes[kQe]->setEnabled(false);
        m_boxes[kAlwaysPem]->setEnabled(false);
        m_boxes[kFourByteStart]->setEnabled(f & 0x8);
        if (siOnly) {
            sio23(false);
            m_boxes[kSingleOnly]->setEnabled(false);
        } else {
            const bool octal = !single;
            sio23(octal);
            for (int row = kRowSio4; row <= kRowSio4 + 3; ++row)
                m_channels->EnableRow(row, octal);
            m_boxes[kDqs]->setEnabled(octal);
            m_boxes[kOctalStart]->setEnabled(octal);
            m_boxes[kSingleOnly]->setEnabled(true);
            m_boxes[kDummy]->setEnabled(f & 0x420);
        }
    } else if (f & 0x2) {
        // Flag 0x2 marks parts that use SIO2 and SIO3 but not the upper four lanes. Each startup
        // option then depends on a flag of its own.
        if (siOnly) {
            sio23(false);
            for (int id : {kQuadStart, kFourByteStart, kPemStart, kAlwaysPem, kSingleOnly, kQe})
                m_boxes[id]->setEnabled(false);
        } else {
            sio23(!single);
            m_boxes[kSingleOnly]->setEnabled(true);
            m_boxes[kQuadStart]->setEnabled(f & 0x4);
            m_boxes[kFourByteStart]->setEnabled(f & 0x8);
            m_boxes[kPemStart]->setEnabled(f & 0x10);
            // Reads the state just set from flag 0x10, so both PEM boxes follow the same flag. It
            // has to stay behind that line and ahead of any pemRule call, which may disable the
            // startup box.
            m_boxes[kAlwaysPem]->setEnabled(m_boxes[kPemStart]->isEnabled());
            m_boxes[kDummy]->setEnabled(f & 0x420);
            m_boxes[kQe]->setEnabled(f & 0x80);
            m_boxes[kDqs]->setEnabled(f & 0x20000);
        }
    } else {
        // Parts with neither lane flag keep just SIO0 and SIO1, so everything that needs more
        // lanes is off.
        for (int id : multiLane)
            m_boxes[id]->setEnabled(false);
        sio23(false);
    }
    // Needs one of the two lane flags (0x200 or 0x2) together with 0x10000.
    m_boxes[kDualStart]->setEnabled((f & 0x202) && (f & 0x10000));
    m_channels->EnableRow(kRowSio1, !siOnly);
    m_boxes[kWrap]->setEnabled(f & 0x40);
    m_boxes[kSecurity]->setEnabled(f & 0x1000);
    m_latency->setEnabled(f & 0x2000);
    // A list is usable only while its box is both checked and enabled. The toggled handlers look
    // at the check mark alone, so this has to be worked out again whenever the part changes.
    m_dummyList->setEnabled(m_boxes[kDummy]->isChecked() && m_boxes[kDummy]->isEnabled());
    m_wrapList->setEnabled(m_boxes[kWrap]->isChecked() && m_boxes[kWrap]->isEnabled());
    // Both rules read the enabled state of their box and so have to come after the branches above.
    dqsRule();
    octalRule();
    if (m_firstRunDone)
        setSliders(m_device->currentData().toUInt());
}

// Moves both sliders to the times of a part; an unknown id leaves them where they are. The
// division rounds down to a whole step: a tclqv of 800 gives 800 / 125 - 1 = 5, shown as 7.50 ns,
// and a tshsl of 5000 gives 5000 / 500 - 1 = 9, shown as 50 ns.
void cJxDlgSFlash::setSliders(uint32_t id)
{
    if (const PartRecord *p = FindPart(id)) {
        m_tclqv->setValue(int(p->tclqv / 125) - 1);
        m_tshsl->setValue(int(p->tshsl / 500) - 1);
    }
    updateTimingTexts();
}

// Turns positions back into times, in steps of 1.25 ns and 5 ns. Position 5 gives (5 * 125 + 125)
// / 100 = 7.50 ns for tCLQV and 5 * 5 + 5 = 30 ns for tSHSL. The factors have to agree with the
// divisors in setSliders and the constructor.
void cJxDlgSFlash::updateTimingTexts()
{
    m_tclqvText->setText(QString::asprintf("tCLQV >= %.2f ns", (m_tclqv->value() * 125 + 125) / 100.0));
    m_tshslText->setText(QString::asprintf("tSHSL >= %d ns", m_tshsl->value() * 5 + 5));
}

// The strobe's channel row is open only while its box is checked and the part offers it, the same
// condition under which StoreSettings counts it as an input.
void cJxDlgSFlash::dqsRule()
{
    const bool on = m_boxes[kDqs]->isEnabled() && m_boxes[kDqs]->isChecked();
    m_channels->EnableRow(kRowDqs, on);
}

// Opens the rate choice for octal startup. If neither rate is chosen yet, STR is taken, so a
// checked box always comes with a rate; while loading, the constructor sets the stored rate right
// after this.
void cJxDlgSFlash::octalRule()
{
    const bool on = m_boxes[kOctalStart]->isEnabled() && m_boxes[kOctalStart]->isChecked();
    m_octalStr->setEnabled(on);
    m_octalDtr->setEnabled(on);
    if (m_boxes[kOctalStart]->isChecked() && !m_octalStr->isChecked() && !m_octalDtr->isChecked())
        m_octalStr->setChecked(true);
}

// Always being in PEM mode makes the startup box pointless, so it is disabled and StoreSettings
// then clears its bit. It is enabled again only for parts with flag 0x10; on others it stays as
// OnDevice left it.
void cJxDlgSFlash::pemRule()
{
    const bool always = m_boxes[kAlwaysPem]->isChecked();
    if (PartFlags() & 0x10)
        m_boxes[kPemStart]->setEnabled(!always);
    m_pemStr->setEnabled(always);
    m_pemDtr->setEnabled(always);
}

// Only the tCLQV slider and its text are greyed out while data is read on the rising edge. The
// slider keeps its position, and that position is still stored.
void cJxDlgSFlash::risingEdgeRule()
{
    const bool rising = m_boxes[kRisingEdge]->isChecked();
    m_tclqv->setEnabled(!rising);
    m_tclqvText->setEnabled(!rising);
}

// Edits a copy of the latency word and takes it over into m_word3 on OK. The list then shows the
// entry whose index equals the latency code.
void cJxDlgSFlash::OnLatencySettings()
{
    cJxDlgSpainsion latency(m_word3, this);
    // The choice is the dialog's own until OK of this dialog writes it (a cancelled one changes
    // nothing).
    if (modalDialogs().execDialog(latency) != QDialog::Accepted)
        return;
    m_word3 = latency.Word3();
    m_dummyList->setCurrentIndex(int(kLatencyField.From(m_word3)));
}

// Sets channels, options and range to their defaults and selects the first part of the first
// maker. It changes the controls only; the block is written by StoreSettings.
void cJxDlgSFlash::OnDefault()
{
    // Each signal gets the channel with its own slot number, from CS# on 0 to DQS on 10.
    for (int s = 0; s < kChannelSlots; ++s)
        m_channels->SetValue(s, s);
    for (int id : {kQuadStart, kFourByteStart, kPemStart, kSiOnly, kSingleOnly, kQe, kReducedReport, kRisingEdge,
                   kDqs, kOctalStart, kAlwaysPem, kSecurity, kDtrStart})
        m_boxes[id]->setChecked(false);
    m_decodeSi->setChecked(true);
    m_boxes[kReducedStatus]->setChecked(true);
    m_maker->setCurrentIndex(0);
    fillDevices(m_maker->currentData().toUInt());
    m_device->setCurrentIndex(0);
    // Comes after the boxes are cleared, because it reads the SI-only and single-only boxes, and
    // after the device is chosen, because it reads the part flags.
    OnDevice();
    m_octalStr->setEnabled(false);
    m_octalDtr->setEnabled(false);
    // OnDevice does not touch the PEM rates, and clearing an already unchecked box sends no
    // signal, so they are switched off here.
    m_pemStr->setEnabled(false);
    m_pemDtr->setEnabled(false);
    m_range->SetIndexes(0, 0);
}

// Starts from the words already in the block and changes single bits and fields, so bits that this
// dialog does not handle survive. The flags, w0 and w1 are worked on as local copies and written
// back at the end.
bool cJxDlgSFlash::StoreSettings(_PLUGINCFG *cfg)
{
    // A disabled box counts as off even when it still shows a check mark, so options the part
    // lacks do not reach the block.
    auto on = [&](int id) { return m_boxes[id]->isChecked() && m_boxes[id]->isEnabled(); };
    uint16_t o = cfg->wDecoderFlags;
    auto bit = [&](uint16_t mask, bool set) { o = uint16_t(set ? o | mask : o & ~mask); };
    bit(opt::kQuadStart, on(kQuadStart));
    bit(opt::kFourByteStart, on(kFourByteStart));
    bit(opt::kPemStart, on(kPemStart));
    bit(opt::kSiOnly, on(kSiOnly));
    bit(opt::kSingleOnly, on(kSingleOnly));
    bit(opt::kUnknownAsRead, m_decodeSo->isChecked());
    uint32_t w0 = cfg->dwSettings[0];
    uint32_t w1 = cfg->dwSettings[1];
    const uint32_t flags = PartFlags();
    if (flags & 0x2000) {
        // The latency code is the dummy selection of such parts.
        o = uint16_t(kDummyLowField.Into(o, kLatencyField.From(m_word3)));
        // The latency code fits in the low field, so the two upper bits of an earlier dummy
        // selection have to go, or they would be read along with it.
        w0 &= ~(w0::kDummyBit2 | w0::kDummyBit3);
        bit(opt::kDummy, true);
        cfg->dwSettings[3] = m_word3;
    } else if (m_boxes[kDummy]->isChecked()) {
        bit(opt::kDummy, true);
        // The index is split: bits 2 and 3 go to w0 and the rest to the flags. Index 13 (1101b)
        // sets both w0 bits and leaves 01b for the low field. An empty list reports -1, which is
        // stored as 0.
        const int sel = std::max(m_dummyList->currentIndex(), 0);
        o = uint16_t(kDummyLowField.Into(o, uint32_t(sel)));
        w0 = (w0 & ~(w0::kDummyBit2 | w0::kDummyBit3)) | ((sel & 4) ? w0::kDummyBit2 : 0) |
             ((sel & 8) ? w0::kDummyBit3 : 0);
    } else {
        o = uint16_t(kDummyLowField.Into(o & ~opt::kDummy, 0));
    }
    w0 = on(kAlwaysPem) ? w0 | w0::kAlwaysPem : w0 & ~w0::kAlwaysPem;
    auto w1bit = [&](uint32_t mask, bool set) { w1 = set ? w1 | mask : w1 & ~mask; };
    w1bit(w1::kDtrStart, m_boxes[kDtrStart]->isChecked());
    w1bit(w1::kDualStart, on(kDualStart));
    bit(opt::kWrap, on(kWrap));
    o = uint16_t(kWrapIndexField.Into(o, uint32_t(std::max(m_wrapList->currentIndex(), 0))));
    // Records whether the part offers the QE option at all, so a cleared kQeSet can be told apart
    // from an option that was not available.
    bit(opt::kQePresent, m_boxes[kQe]->isEnabled());
    bit(opt::kQeSet, on(kQe));
    bit(opt::kReducedReport, m_boxes[kReducedReport]->isChecked());

    const bool sio4 = m_channels->Spin(kRowSio4)->isEnabled(), sio2 = m_channels->Spin(kRowSio2)->isEnabled(),
               sio1 = m_channels->Spin(kRowSio1)->isEnabled();
    const bool dqs = on(kDqs);
    // Starts from all eleven slots and takes off those not in use. SI only without a strobe gives
    // 11 - 4 - 2 - 1 - 1 = 3 inputs, four lanes without a strobe give 6, and four lanes with one
    // give 7.
    const int inputs = 11 - (sio4 ? 0 : 4) - (sio2 ? 0 : 2) - (sio1 ? 0 : 1) - (dqs ? 0 : 1);
    cfg->dwInputCount = uint32_t(inputs);
    m_channels->Store(cfg);
    w1bit(w1::kDqs, dqs);
    w1bit(w1::kOctalStart, on(kOctalStart));
    w1bit(w1::kOctalStr, m_octalStr->isChecked());
    w1bit(w1::kPemDtr, m_pemDtr->isChecked());
    w1bit(w1::kSecurity, on(kSecurity));
    w1bit(w1::kReducedStatus, m_boxes[kReducedStatus]->isChecked());
    w1bit(w1::kRisingEdge, m_boxes[kRisingEdge]->isChecked());
    // Cleared first so that a mark from an earlier save does not outlive a change of lanes.
    w1bit(w1::kStrobeCopied, false);
    // With all eight lanes on, the strobe's slot 10 is already the last input and no copy is
    // needed. With four lanes and a strobe, inputs is 7, so the copy goes to slot 6, which belongs
    // to the unused SIO4; the constructor finds it there through dwInputCount.
    if (!sio4 && dqs) {
        // The strobe also goes behind the last data lane, where a host with fewer inputs finds it.
        cfg->iChannelMap[inputs - 1] = m_channels->Value(kRowDqs);
        w1bit(w1::kStrobeCopied, true);
    }
    w0 |= w0::kWritten;
    cfg->dwSettings[2] = m_device->currentData().toUInt();
    // Adding one keeps 0 free to mean that no time was stored, so the fields hold 1 to 15 and 1 to
    // 31.
    w0 = kTclqvField.Into(w0, uint32_t(m_tclqv->value() + 1));
    w0 = kTshslField.Into(w0, uint32_t(m_tshsl->value() + 1));
    w0 = kRangeTo.Into(kRangeFrom.Into(w0, m_range->FromIndex()), m_range->ToIndex());
    cfg->dwSettings[0] = w0;
    cfg->dwSettings[1] = w1;
    cfg->wDecoderFlags = uint16_t(o | opt::kMade);
    return true;
}
