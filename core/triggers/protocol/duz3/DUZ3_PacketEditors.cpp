/*
 * Builds the two DUZ3 packet forms and keeps each in step with the field record it was given. A
 * derived constructor lays out the form, adds entries whose accessors point at record fields, and
 * calls FinishConstruction last to connect the slots and load the record. From then on a list
 * change enables entries and stores the type, while a finished entry is parsed and stored through
 * its accessor. m_iMode separates the phases: -1 ignores list changes, 0 updates only the widgets,
 * and the built mode also writes the record.
 */
#include "core/triggers/protocol/duz3/DUZ3_PacketEditors.h"

#include "core/seams/ModalDialogs.h"
#include "core/triggers/clause/PatternWord.h"
#include "core/triggers/clause/cEditValueChecker.h"

#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

using namespace jx::triggers;
using namespace jx::triggers::duz3;

namespace {

void Duz3TextColour(QLineEdit *edit, const QColor &colour)
{
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text, colour);
    edit->setPalette(palette);
}

// Accessors of one field of a record, as an entry reads and stores it.
template <typename V, typename M>
std::function<void(uint32_t &, uint32_t &)> Getter(const V *value, const M *mask)
{
    // Only the addresses are captured, so the record must stay alive and in place as long as the
    // entry is used. Fields of different widths are widened to 32 bits, which lets all entries
    // share one accessor type.
    return [value, mask](uint32_t &v, uint32_t &m) {
        v = uint32_t(*value);
        m = uint32_t(*mask);
    };
}

template <typename V, typename M>
std::function<void(uint32_t, uint32_t)> Setter(V *value, M *mask)
{
    return [value, mask](uint32_t v, uint32_t m) {
        *value = V(v);
        *mask = M(m);
    };
}

} // namespace

// builtMode must differ from -1 and 0, the values m_iMode takes while the form is being made. No
// virtual method can be used here, as the derived part does not exist yet.
DUZ3_PacketEditor::DUZ3_PacketEditor(int builtMode, QWidget *parent)
    : QWidget(parent)
    , m_checker(std::make_unique<cEditValueChecker>())
    , m_iBuiltMode(builtMode)
{
}

// Defaulted here rather than in the header because the unique_ptr needs the complete
// cEditValueChecker type to delete it.
DUZ3_PacketEditor::~DUZ3_PacketEditor() = default;

// Must run before AddEntry, which puts its widgets into gbPacket and m_content. The line takes
// lineRow and the entries' grid the row below: SVD passes 2, so its entries go in row 3; SVT
// passes 1 and uses row 2.
void DUZ3_PacketEditor::BuildForm(const QString &objectName, const QString &title, const QStringList &types,
                                  QSize size, int lineRow)
{
    setObjectName(objectName);
    setWindowTitle(QStringLiteral("Form"));
    resize(size);
    setFont(QFont(QStringLiteral("Arial"), 7));
    const QFont nine(QStringLiteral("Arial"), 9);
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    gbPacket = new QGroupBox(title, this);
    gbPacket->setObjectName(title == QLatin1String("SVD Packet") ? QStringLiteral("gbSVDPacket")
                                                                 : QStringLiteral("gbSVTPacket"));
    gbPacket->setFont(nine);
    auto *gridLayout = new QGridLayout(gbPacket);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    auto *lbPacketTypes = new QLabel(tr("Packet Types"), gbPacket);
    lbPacketTypes->setObjectName(QStringLiteral("lbPacketTypes"));
    cbPacketTypes = new QComboBox(gbPacket);
    // connectSlotsByName matches this name with on_cbPacketTypes_currentIndexChanged, so the two
    // must be renamed together.
    cbPacketTypes->setObjectName(QStringLiteral("cbPacketTypes"));
    gridLayout->addWidget(lbPacketTypes, 0, 0);
    gridLayout->addWidget(cbPacketTypes, 0, 1);
    auto *line = new QFrame(gbPacket);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    gridLayout->addWidget(line, lineRow, 0, 1, 2);
    m_content = new QGridLayout;
    m_content->setObjectName(QStringLiteral("glContent"));
    gridLayout->addLayout(m_content, lineRow + 1, 0, 1, 2);
    verticalLayout->addWidget(gbPacket);
    {
        const QSignalBlocker block(cbPacketTypes);
        cbPacketTypes->clear();
        cbPacketTypes->addItems(types);
    }
}

QLineEdit *DUZ3_PacketEditor::AddEntry(const QString &label, const char *labelName, const char *editName,
                                       Entry entry)
{
    const int row = int(m_entries.size());
    auto *l = new QLabel(label, gbPacket);
    l->setObjectName(QLatin1String(labelName));
    entry.edit = new QLineEdit(gbPacket);
    // For an entry named leVID, the slot found by name is on_leVID_editingFinished.
    entry.edit->setObjectName(QLatin1String(editName));
    m_content->addWidget(l, row, 0);
    m_content->addWidget(entry.edit, row, 1);
    m_entries.push_back(std::move(entry));
    // The entry was moved from, so the edit is read back from the vector. The widget pointer stays
    // valid when the vector grows; a pointer to the Entry would not.
    return m_entries.back().edit;
}

// Called at the end of the derived constructors, when their overrides are in effect and the entry
// pointers those overrides compare are set.
void DUZ3_PacketEditor::FinishConstruction()
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // Zero lets the type slot enable entries and set texts during the first Refresh without
    // writing back to the record.
    m_iMode = 0;
    // A record of type 0 matches the list's initial index, so Refresh triggers no index change and
    // these entries simply stay disabled.
    for (Entry &e : m_entries)
        e.edit->setEnabled(false);
    RegisterEntries();
    for (Entry &e : m_entries)
        e.edit->setText(DontCareText(e));
    // The connection has to precede Refresh, since a stored type other than 0 enables its entries
    // through the index-changed slot.
    QMetaObject::connectSlotsByName(this);
    Refresh();
    m_iMode = m_iBuiltMode;
}

QString DUZ3_PacketEditor::DontCareText(const Entry &entry) const
{
    return PatternText(0, 0, EntryBits(entry));
}

void DUZ3_PacketEditor::RegisterEntries()
{
    m_checker->RemoveAll();
    for (const Entry &e : m_entries)
        if (e.watched)
            m_checker->AddEdit(e.edit, uint8_t(EntryBits(e)));
}

DUZ3_PacketEditor::Entry *DUZ3_PacketEditor::Find(QLineEdit *edit)
{
    for (Entry &e : m_entries)
        if (e.edit == edit)
            return &e;
    return nullptr;
}

void DUZ3_PacketEditor::Refresh()
{
    const int type = RecordPacketType();
    // The list moves first because its slot overwrites all texts and the telemetry width depends
    // on the index; the loop below then puts the record's values in. A type beyond the list
    // selects item 0, for example 9 in the eight-item SVD list.
    if (type != cbPacketTypes->currentIndex())
        cbPacketTypes->setCurrentIndex(type < cbPacketTypes->count() ? type : 0);
    for (const Entry &e : m_entries) {
        uint32_t value = 0, mask = 0;
        e.get(value, mask);
        e.edit->setText(PatternText(value, mask, EntryBits(e)));
    }
}

void DUZ3_PacketEditor::on_cbPacketTypes_currentIndexChanged(int index)
{
    if (m_iMode < 0 || index < 0 || index >= cbPacketTypes->count())
        return;
    // The telemetry width follows the new index, so the checker gets the new widths before the
    // texts change.
    RegisterEntries();
    const std::vector<QLineEdit *> enabled = EnabledEntries(index);
    for (const Entry &e : m_entries) {
        const bool on = std::find(enabled.begin(), enabled.end(), e.edit) != enabled.end();
        e.edit->setEnabled(on);
        e.edit->setText(DontCareText(e));
        Duz3TextColour(e.edit, on ? cEditValueChecker::kValidColour : cEditValueChecker::kDisabledColour);
    }
    // While the form is being built, the record is the source and must not be written from the
    // list.
    if (m_iMode == m_iBuiltMode)
        SetRecordPacketType(index);
}

// Telemetry text is read as 10 bits under type 2 and as 16 under type 3, because the width comes
// from EntryBits. An edit not in m_entries is ignored.
void DUZ3_PacketEditor::ParseEntry(QLineEdit *edit)
{
    if (Entry *e = Find(edit)) {
        uint32_t value = 0, mask = 0;
        ReadPattern(edit->text(), EntryBits(*e), value, mask);
        e->set(value, mask);
    }
}

void DUZ3_PacketEditor::on_leRegOfs_editingFinished()
{
    Entry *e = Find(leRegOfs);
    // The message box takes the focus from the entry, which finishes its editing once more.
    if (!e || m_fCheckingRegOfs)
        return;
    // The guard resets the flag on every return below, the valid one included.
    const QScopedValueRollback<bool> checking(m_fCheckingRegOfs, true);
    ParseEntry(leRegOfs);
    // The offset is judged on what was parsed: a fully given byte is checked, an offset with
    // don't-care digits matches a range and passes.
    uint32_t value = 0, mask = 0;
    e->get(value, mask);
    // With a mask of 0xFF a value of 0x2A is checked as 0x2A; with a mask of 0xF0 the check gets
    // offset 0 instead.
    const int offset = mask == 0xFFu ? int(value) : 0;
    if (IsRegOffsetValid(RecordVoltType1(), offset)) {
        Duz3TextColour(leRegOfs, cEditValueChecker::kValidColour);
        return;
    }
    Duz3TextColour(leRegOfs, cEditValueChecker::kInvalidColour);
    QMessageBox box(QMessageBox::Critical, tr("Error Settings"), RegOffsetErrorText(), QMessageBox::Ok, this);
    modalDialogs().execMessageBox(box);
    leRegOfs->setText(QStringLiteral("XXh"));
    // setText does not emit editingFinished, so the record is reset by hand to match the XXh on
    // show.
    e->set(0, 0);
    Duz3TextColour(leRegOfs, cEditValueChecker::kValidColour);
}

// Takes the same path as typing: the text is parsed again, and an offset wrong for the new voltage
// type brings up the message box. Does nothing until construction is complete.
void DUZ3_PacketEditor::RecheckRegOffset()
{
    if (m_iMode == m_iBuiltMode)
        on_leRegOfs_editingFinished();
}

// ---- SVD

DUZ3_TrigSVD::DUZ3_TrigSVD(DUZ3_SVDFields *fields, QWidget *parent)
    : DUZ3_PacketEditor(1, parent)
    , m_fields(fields)
{
    // The position in this list is the packet type stored in the record, and EnabledEntries and
    // the packet-kind code use the same numbers. Inserting or reordering items would change the
    // meaning of stored conditions.
    BuildForm(QStringLiteral("DUZ3_TrigSVD"), tr("SVD Packet"),
              {QStringLiteral("---"), QStringLiteral("Address Packet"), QStringLiteral("VID Packets"),
               QStringLiteral("CHG PWR STA"), QStringLiteral("Register Write"), QStringLiteral("Register Read"),
               QStringLiteral("Register Reset"), QStringLiteral("Global Command")},
              QSize(179, 273), 2);
    DUZ3_SVDFields *f = fields;
    leAddress = AddEntry(tr("Address"), "lbAddress", "leAddress",
                         {nullptr, 6, true, Getter(&f->u8Address, &f->u8AddressMask),
                          Setter(&f->u8Address, &f->u8AddressMask)});
    leVID = AddEntry(tr("VID"), "lbVID", "leVID",
                     {nullptr, 9, true, Getter(&f->u16VID, &f->u16VIDMask), Setter(&f->u16VID, &f->u16VIDMask)});
    lePSI = AddEntry(tr("PSI"), "lbPSI", "lePSI",
                     {nullptr, 3, true, Getter(&f->u8PSI, &f->u8PSIMask), Setter(&f->u8PSI, &f->u8PSIMask)});
    leMfg = AddEntry(tr("Mfg."), "lbMfg", "leMfg",
                     {nullptr, 1, true, Getter(&f->u8Mfg, &f->u8MfgMask), Setter(&f->u8Mfg, &f->u8MfgMask)});
    // Not watched by the checker; its colour is set by the type slot and by
    // on_leRegOfs_editingFinished.
    leRegOfs = AddEntry(tr("Reg. Offset"), "lbRegOfs", "leRegOfs",
                        {nullptr, 8, false, Getter(&f->u16RegOfs, &f->u16RegOfsMask),
                         Setter(&f->u16RegOfs, &f->u16RegOfsMask)});
    leDat = AddEntry(tr("Data"), "lbDat", "leDat",
                     {nullptr, 8, true, Getter(&f->u16Data, &f->u16DataMask), Setter(&f->u16Data, &f->u16DataMask)});
    leRegType = AddEntry(tr("Reg. Type"), "lbRegType", "leRegType",
                         {nullptr, 3, true, Getter(&f->u8RegType, &f->u8RegTypeMask),
                          Setter(&f->u8RegType, &f->u8RegTypeMask)});
    leGCmd = AddEntry(tr("Global Cmd"), "lbGCmType", "leGCmd",
                      {nullptr, 3, true, Getter(&f->u8GCmd, &f->u8GCmdMask), Setter(&f->u8GCmd, &f->u8GCmdMask)});
    FinishConstruction();
}

std::vector<QLineEdit *> DUZ3_TrigSVD::EnabledEntries(int type) const
{
    // A register write (4) takes data besides Mfg. and offset, a register read (5) does not. Type
    // 0 and unknown types enable nothing.
    switch (type) {
    case 1:
        return {leAddress};
    case 2:
        return {leAddress, leVID};
    case 3:
        return {lePSI};
    case 4:
        return {leMfg, leRegOfs, leDat};
    case 5:
        return {leMfg, leRegOfs};
    case 6:
        return {leRegType};
    case 7:
        return {leGCmd};
    default:
        return {};
    }
}

QString DUZ3_TrigSVD::RegOffsetErrorText() const
{
    return tr("The Invalid Input of Register Offset!!");
}

// Only records the flag; an offset already entered is not judged again until RecheckRegOffset or
// the next edit.
void DUZ3_TrigSVD::SetVoltType1(bool type1)
{
    m_fields->u8VoltType1 = type1 ? 1 : 0;
}

// These slots are connected by object name. leRegOfs has its slot in the base class because both
// forms need the extra offset check.
void DUZ3_TrigSVD::on_leAddress_editingFinished() { ParseEntry(leAddress); }
void DUZ3_TrigSVD::on_leVID_editingFinished() { ParseEntry(leVID); }
void DUZ3_TrigSVD::on_lePSI_editingFinished() { ParseEntry(lePSI); }
void DUZ3_TrigSVD::on_leMfg_editingFinished() { ParseEntry(leMfg); }
void DUZ3_TrigSVD::on_leDat_editingFinished() { ParseEntry(leDat); }
void DUZ3_TrigSVD::on_leRegType_editingFinished() { ParseEntry(leRegType); }
void DUZ3_TrigSVD::on_leGCmd_editingFinished() { ParseEntry(leGCmd); }

// ---- SVT

DUZ3_TrigSVT::DUZ3_TrigSVT(DUZ3_SVTFields *fields, QWidget *parent)
    : DUZ3_PacketEditor(2, parent)
    , m_fields(fields)
{
    BuildForm(QStringLiteral("DUZ3_TrigSVT"), tr("SVT Packet"),
              {QStringLiteral("---"), QStringLiteral("Header Packet"), QStringLiteral("Std 10b Telemetry"),
               QStringLiteral("16-bit Telemetry"), QStringLiteral("Reg Readback"), QStringLiteral("Acknowledge")},
              QSize(179, 250), 1);
    DUZ3_SVTFields *f = fields;
    leAddress = AddEntry(tr("Address"), "lbAddress", "leAddress",
                         {nullptr, 6, true, Getter(&f->u8Address, &f->u8AddressMask),
                          Setter(&f->u8Address, &f->u8AddressMask)});
    leTeleRegIdx = AddEntry(tr("Reg. Idx"), "lbRegIdx", "leTeleRegIdx",
                            {nullptr, 3, true, Getter(&f->u8RegIdx, &f->u8RegIdxMask),
                             Setter(&f->u8RegIdx, &f->u8RegIdxMask)});
    // The width given here is not used for this entry; EntryBits, DontCareText and RegisterEntries
    // each single it out by its pointer.
    leTeleDat = AddEntry(tr("Tele. Data"), "lbTeleDat", "leTeleDat",
                         {nullptr, 0, true, Getter(&f->u16TeleData, &f->u16TeleDataMask),
                          Setter(&f->u16TeleData, &f->u16TeleDataMask)});
    leMfg = AddEntry(tr("Mfg."), "lbMfg", "leMfg",
                     {nullptr, 1, true, Getter(&f->u8Mfg, &f->u8MfgMask), Setter(&f->u8Mfg, &f->u8MfgMask)});
    leRegOfs = AddEntry(tr("Reg. Offset"), "lbRegOfs", "leRegOfs",
                        {nullptr, 8, true, Getter(&f->u8RegOfs, &f->u8RegOfsMask),
                         Setter(&f->u8RegOfs, &f->u8RegOfsMask)});
    leRegDat = AddEntry(tr("Reg. Data"), "lbRegDat", "leRegDat",
                        {nullptr, 8, true, Getter(&f->u8RegData, &f->u8RegDataMask),
                         Setter(&f->u8RegData, &f->u8RegDataMask)});
    leAckResp = AddEntry(tr("ACK Resp."), "lbAckResp", "leAckResp",
                         {nullptr, 2, true, Getter(&f->u8AckResp, &f->u8AckRespMask),
                          Setter(&f->u8AckResp, &f->u8AckRespMask)});
    FinishConstruction();
}

std::vector<QLineEdit *> DUZ3_TrigSVT::EnabledEntries(int type) const
{
    switch (type) {
    case 1:
        return {leAddress};
    case 2:
    case 3:
        return {leTeleRegIdx, leTeleDat};
    case 4:
        return {leMfg, leRegOfs, leRegDat};
    case 5:
        return {leAckResp};
    default:
        return {};
    }
}

int DUZ3_TrigSVT::EntryBits(const Entry &entry) const
{
    // Reads the list rather than the record, because the type slot needs the new width before it
    // stores the new type.
    if (entry.edit == leTeleDat)
        return cbPacketTypes->currentIndex() == 2 ? 10 : 16;
    return entry.bits;
}

QString DUZ3_TrigSVT::DontCareText(const Entry &entry) const
{
    if (entry.edit == leTeleDat)
        return cbPacketTypes->currentIndex() == 3 ? QStringLiteral("XXXXh") : QStringLiteral("XXXh");
    return DUZ3_PacketEditor::DontCareText(entry);
}

void DUZ3_TrigSVT::RegisterEntries()
{
    // The telemetry data is watched as 16 bits while the list shows the 16-bit telemetry.
    m_checker->RemoveAll();
    m_checker->AddEdit(leTeleDat, cbPacketTypes->currentIndex() == 3 ? 16 : 10);
    // The declared widths can be used directly, as leTeleDat, the one entry with width 0, is
    // handled above.
    for (const Entry &e : m_entries)
        if (e.watched && e.edit != leTeleDat)
            m_checker->AddEdit(e.edit, uint8_t(e.bits));
}

QString DUZ3_TrigSVT::RegOffsetErrorText() const
{
    return tr("The InValid Input of Register Offset!!");
}

void DUZ3_TrigSVT::SetVoltType1(bool type1)
{
    m_fields->u8VoltType1 = type1 ? 1 : 0;
}

void DUZ3_TrigSVT::on_leAddress_editingFinished() { ParseEntry(leAddress); }
void DUZ3_TrigSVT::on_leTeleRegIdx_editingFinished() { ParseEntry(leTeleRegIdx); }
void DUZ3_TrigSVT::on_leTeleDat_editingFinished() { ParseEntry(leTeleDat); }
void DUZ3_TrigSVT::on_leMfg_editingFinished() { ParseEntry(leMfg); }
void DUZ3_TrigSVT::on_leRegDat_editingFinished() { ParseEntry(leRegDat); }
void DUZ3_TrigSVT::on_leAckResp_editingFinished() { ParseEntry(leAckResp); }
