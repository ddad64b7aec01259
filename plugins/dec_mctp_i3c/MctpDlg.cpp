/*
 * Builds the settings dialog of the MCTP-over-I3C decoder and moves its values between the
 * controls and the plugin's settings block. The constructor creates the widgets, binds the range,
 * colours and message types to their settings fields, and loads the block; the four SPDM sizes and
 * the address list are loaded by hand. Edits stay in the controls and in m_addresses, a working
 * copy of the address list that the address dialog also gets. StoreSettings checks the typed sizes
 * first and only then rewrites the block. OnDefault fills the controls without touching the block,
 * and the constructor also uses it when the block carries no stored mark.
 */
#include "plugins/dec_mctp_i3c/MctpDlg.h"

#include "core/seams/ModalDialogs.h"
#include "plugins/dec_mctp_i3c/MctpAddrDlg.h"
#include "plugins/dec_mctp_i3c/MctpSettings.h"
#include "plugins/framework/dialog/ChannelRows.h"
#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/dialog/DecodeRangeBox.h"
#include "plugins/framework/dialog/GroupDecorations.h"
#include "plugins/framework/dialog/PluginMessageBox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

using namespace mctp;

namespace {

// Limits what the user types, as a length limit does; texts the dialog puts in are not cut.
class LengthLimit : public QValidator
{
public:
    // The parent owns the validator: QLineEdit does not take ownership in setValidator, so
    // sizeField passes the edit itself and both are destroyed together.
    LengthLimit(int length, QObject *parent) : QValidator(parent), m_length(length) {}
    State validate(QString &input, int &) const override
    {
        // Invalid makes the line edit refuse the keystroke. Only the length is judged here, so
        // letters or an empty text get through and are caught by readField.
        return input.size() <= m_length ? Acceptable : Invalid;
    }

private:
    int m_length;
};

// Word 2's bits of the advanced decoding per message type, in the order of the check boxes.

bool signatureFits(uint64_t v) { return v <= 512; }
// Used in both directions: the constructor replaces a stored size that fails this test with the
// default, while readField refuses a typed one. 48 passes, 40 does not.
bool hashFits(uint64_t v) { return v == 32 || v == 48 || v == 64; }
bool countFits(uint64_t v) { return v <= 15; }

} // namespace

// The order matters towards the end: widgets first, then the field bindings, then the load from
// cfg, and last the possible call of OnDefault, which writes to the controls and m_addresses and
// so needs them complete.
cJxMCTPDlg::cJxMCTPDlg(_PLUGINCFG *cfg, QWidget *parent) : PluginSettingsDialog(cfg, parent, "MS Shell Dlg", 8)
{
    setWindowTitle(tr("MCTP over I3C Settings"));
    auto *channelTitle = new QLabel(tr("Channel"));
    auto *colourTitle = new QLabel(tr("Channel"));
    auto *rangeTitle = new QLabel(tr("Range"));

    // Channels and the address list on the left, the advanced decoding on the right.
    auto *top = new QGridLayout;
    QVBoxLayout *channelBox = AddTitledGroup(top, 0, 0, channelTitle, SectionPicture::Channel);
    m_channels = new ChannelRows(cfg, {tr("SCL"), tr("SDA")});
    channelBox->addWidget(m_channels);
    auto *addressRow = new QHBoxLayout;
    addressRow->addWidget(new QLabel(tr("Destination Address")));
    m_configure = new QPushButton(tr("Configure..."));
    addressRow->addWidget(m_configure);
    addressRow->addStretch(1);
    channelBox->addSpacing(6);
    channelBox->addLayout(addressRow);

    auto *advanced = new QGroupBox(tr("Advanced Decode Setting"));
    auto *advancedGrid = new QGridLayout(advanced);
    const QString typeNames[kMessageTypes] = {tr("Control"), tr("PLDM"), tr("NCSI"),
                                              tr("Ethernet"), tr("NVME"), tr("SPDM")};
    for (int t = 0; t < kMessageTypes; ++t) {
        auto *box = new QCheckBox(typeNames[t]);
        m_types.push_back(box);
        // Fills column 0 from the top with types 0 to 3 and goes on in column 1: type 4 lands in
        // row 0, type 5 in row 1.
        advancedGrid->addWidget(box, t < 4 ? t : t - 4, t < 4 ? 0 : 1);
    }
    // Vendor-defined messages have flags of their own that the dialog does not offer.
    for (int k = 0; k < 2; ++k) {
        // These two boxes are not added to m_types, so they are neither bound to a settings field
        // nor reset by OnDefault. They take rows 2 and 3 of column 1, below the last visible
        // types.
        auto *hidden = new QCheckBox(k == 0 ? tr("Vendor PCI") : tr("Vendor IANA"));
        advancedGrid->addWidget(hidden, 2 + k, 1);
        hidden->hide();
    }
    top->addWidget(advanced, 1, 1, Qt::AlignTop);

    auto *spdm = new QGroupBox(tr("SPDM Startup Setting"));
    auto *spdmGrid = new QGridLayout(spdm);
    // Each size takes three grid columns: label, edit, unit. With column 1 the edit sits in grid
    // column 4 and its unit in 5, which is why columns 2 and 5 get the stretch further down. The
    // length is the number of characters that can be typed.
    const auto sizeField = [&](const QString &label, int row, int column, int length) {
        auto *edit = new QLineEdit;
        edit->setValidator(new LengthLimit(length, edit));
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
        spdmGrid->addWidget(new QLabel(label), row, column * 3);
        spdmGrid->addWidget(edit, row, column * 3 + 1);
        spdmGrid->addWidget(new QLabel(tr("bytes")), row, column * 3 + 2);
        return edit;
    };
    m_signature = sizeField(tr("Signature(S)"), 0, 0, 3);
    m_extAsym = sizeField(tr("Ext-AsymCnt(A)"), 1, 0, 2);
    m_hash = sizeField(tr("HashCnt(H)"), 0, 1, 2);
    m_extHash = sizeField(tr("Ext-HashCnt(E)"), 1, 1, 2);
    spdmGrid->setColumnStretch(2, 1);
    spdmGrid->setColumnStretch(5, 1);
    top->addWidget(spdm, 2, 0, 1, 2);

    // The record colours: slots 0..5 in the left column, 6..11 in the right one; slot 8 is kept
    // but not offered.
    auto *colours = new QGridLayout;
    const QString colourNames[kColourSlots] = {
        tr("Destination Address"), tr("MCTP"), tr("Control"), tr("PLDM"), tr("NCSI"), tr("Ethernet"),
        tr("NVME"), tr("SPDM"), QString(), tr("Vendor PCI"), tr("Vendor IANA"), tr("Message")};
    for (int k = 0; k < kColourSlots; ++k) {
        auto *picker = new CColorPicker(this);
        // Added before the test for slot 8, so that the index in m_colours stays equal to the slot
        // number. The later loops for binding, defaults and storing rely on this and include the
        // hidden picker.
        m_colours.push_back(picker);
        if (k == 8) {
            picker->hide();
            continue;
        }
        // The right column closes the gap of the hidden slot: slots 6 and 7 go to rows 0 and 1,
        // slots 9, 10 and 11 to rows 2, 3 and 4. Labels use grid columns 0 and 2, the pickers 1
        // and 3.
        const int row = k < 6 ? k : (k < 8 ? k - 6 : k - 7);
        const int column = k < 6 ? 0 : 2;
        colours->addWidget(new QLabel(colourNames[k]), row, column);
        colours->addWidget(picker, row, column + 1);
    }
    colours->setColumnMinimumWidth(1, 90);
    colours->setColumnMinimumWidth(3, 90);
    auto *bottom = new QGridLayout;
    QVBoxLayout *colourBox = AddTitledGroup(bottom, 0, 0, colourTitle, SectionPicture::Color);
    colourBox->addLayout(colours);
    QVBoxLayout *rangeBox = AddTitledGroup(bottom, 2, 0, rangeTitle, SectionPicture::Range);
    m_range = new DecodeRangeBox({tr("Decode Range"), tr("From"), tr("To")});
    rangeBox->addWidget(m_range);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(6);
    layout->addLayout(bottom);
    AddButtonRow(layout, tr("Default"), tr("OK"), tr("Cancel"));
    SetGroupTitles({channelTitle, colourTitle, rangeTitle});

    // The block as it is: channels, range, colours, message types, the SPDM sizes as the decoder
    // reads them, the address list from the words, the file or the built-in list.
    m_channels->Load(cfg);
    // The plain name kColourSlots is the number of slots here, while mctp::kColourSlots is the
    // table of their settings fields; the qualifier in the loops below cannot be dropped.
    for (int k = 0; k < kColourSlots; ++k)
        m_colours[size_t(k)]->InitItems();
    m_fields.BindRange(m_range, kRangeFrom, kRangeTo);
    for (int k = 0; k < kColourSlots; ++k)
        m_fields.BindCombo(m_colours[size_t(k)], mctp::kColourSlots[k], 0, FieldBinder::Beyond::kNone);
    for (int t = 0; t < kMessageTypes; ++t)
        m_fields.BindCheck(m_types[size_t(t)], kTypeFields[t]);
    // Comes after the bindings, since the binder can only load the fields it has been told about.
    m_fields.Load(cfg);
    const uint32_t s = kSignatureSize.get(cfg), h = kHashSize.get(cfg);
    m_signature->setText(QString::number(s >= 1 && s <= 512 ? s : kDefaultSignatureSize));
    m_hash->setText(QString::number(hashFits(h) ? h : kDefaultHashSize));
    m_extAsym->setText(QString::number(kExtAsymCount.get(cfg)));
    m_extHash->setText(QString::number(kExtHashCount.get(cfg)));
    m_addresses = LoadAddressListForDialog(cfg->dwSettings, kAddressListWord, HostAddressFilePath());

    connect(m_configure, &QPushButton::clicked, this, &cJxMCTPDlg::OnConfigure);
    // Without the stored mark, the defaults replace whatever was just loaded, the address list
    // included.
    if (!kStored.get(cfg))
        OnDefault();
}

void cJxMCTPDlg::OnDefault()
{
    // Into the controls only: the block keeps its words until OK.
    m_channels->SetValue(0, 0);
    m_channels->SetValue(1, 1);
    m_range->SetIndexes(0, 0);
    for (int k = 0; k < kColourSlots; ++k)
        m_colours[size_t(k)]->setCurrentIndex(int(mctp::kColourSlots[k].Default()));
    for (QCheckBox *box : m_types)
        box->setChecked(false);
    m_signature->setText(QString::number(kDefaultSignatureSize));
    m_hash->setText(QString::number(kDefaultHashSize));
    m_extAsym->setText(QString::number(kDefaultExtAsymCount));
    m_extHash->setText(QString::number(kDefaultExtHashCount));
    // The built-in list, of which the address dialog shows the endpoints; the other addresses
    // pack as "no endpoint" all the same.
    MctpAddressList defaults;
    defaults.LoadDefaults();
    // The list is emptied first, or a second press of the button would append the same endpoints
    // again.
    m_addresses.clear();
    for (const MctpAddressEntry &e : defaults.entries)
        if (e.type != kReservedType)
            m_addresses.push_back(e);
}

void cJxMCTPDlg::OnConfigure()
{
    // The dialog works on m_addresses through the pointer, so changes made there reach the
    // settings block only through StoreSettings.
    cJxMctpAddrDlg dialog(&m_addresses, this);
    modalDialogs().execDialog(dialog);
}

// Reads one decimal number. Surrounding blanks are ignored; an empty text, a sign or any other
// character counts as not a number, and that is tested before the range. On failure the message is
// shown, the field is selected for retyping and *value is left as it was. For "48" v runs through
// 4 and 48.
bool cJxMCTPDlg::readField(QLineEdit *edit, const QString &notNumber, const QString &outOfRange,
                           bool (*fits)(uint64_t), uint32_t *value)
{
    const QString text = edit->text().trimmed();
    bool digits = !text.isEmpty();
    uint64_t v = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            digits = false;
            break;
        }
        // Any value this large is out of every range; stop before it can wrap.
        v = std::min<uint64_t>(v * 10 + uint64_t(c.unicode() - '0'), uint64_t(1) << 40);
    }
    // The range test runs only on a text made up of digits, so a half-read number is never
    // reported as out of range.
    const QString *fault = !digits ? &notNumber : !fits(v) ? &outOfRange : nullptr;
    if (fault) {
        ShowPluginMessage(this, QMessageBox::Warning, tr("Input Validation Error"), *fault);
        edit->setFocus();
        edit->selectAll();
        return false;
    }
    *value = uint32_t(v);
    return true;
}

// The checks are chained with ||, so the first bad field ends the call with one message, and the
// block is still unchanged at that point.
bool cJxMCTPDlg::StoreSettings(_PLUGINCFG *cfg)
{
    uint32_t s = 0, h = 0, a = 0, e = 0;
    if (!readField(m_signature, tr("Signature (S) must be a valid number."),
                   tr("Signature (S) value must be between 0 and 512 bytes."), signatureFits, &s) ||
        !readField(m_hash, tr("HashCnt (H) must be a valid number."),
                   tr("Hash size (H) must be 32, 48 or 64 bytes (SHA-256 / SHA-384 / SHA-512)."), hashFits, &h) ||
        !readField(m_extAsym, tr("Ext-AsymCnt (A) must be a valid number."),
                   tr("Ext-AsymCnt (A) value must be between 0 and 15."), countFits, &a) ||
        !readField(m_extHash, tr("Ext-HashCnt (E) must be a valid number."),
                   tr("Ext-HashCnt (E) value must be between 0 and 15."), countFits, &e))
        return false;

    // Clears every settings word, so it has to stand before the first set; a field that nothing
    // below writes ends up as zero.
    std::memset(cfg->dwSettings, 0, sizeof cfg->dwSettings);
    kSignatureSize.set(cfg, s);
    kHashSize.set(cfg, h);
    kExtAsymCount.set(cfg, a);
    kExtHashCount.set(cfg, e);
    m_channels->Store(cfg);
    // The colour loop below must follow this call, because it writes the same colour fields the
    // binder holds and its value has to be the last one.
    m_fields.Store(cfg);
    // A colour list with no choice stores the first colour.
    for (int k = 0; k < kColourSlots; ++k)
        mctp::kColourSlots[k].Set(cfg, uint32_t(std::max(m_colours[size_t(k)]->currentIndex(), 0)));
    MctpAddressList list;
    list.entries = m_addresses;
    // The words hold the list whatever becomes of the file, and the decoder reads them first.
    SaveAddressList(cfg->dwSettings, kAddressListWord, list, HostAddressFilePath());
    // Sets the mark the constructor tests, so the next opening keeps the loaded values. This is an
    // assignment, not an OR: other bits in wDecoderFlags are replaced.
    cfg->wDecoderFlags = uint16_t(kStored.At(1));
    return true;
}

void RunMctpDialog(PluginSettingsV2 *settings) { RunLayerDialog<cJxMCTPDlg>(settings); }
