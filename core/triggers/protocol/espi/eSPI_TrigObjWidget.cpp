/*
 * Edits one packet condition as two columns of byte fields, command and response, rebuilt whenever
 * the selected packet type or cycle changes. A selection slot writes its choice into the condition
 * and calls Update, which reads the condition back, rebuilds the rows from the field tables and
 * fills them through ShowSide. Field texts travel the other way through Apply, when an entry loses
 * focus or the condition is stored. Data direction and offset go to the condition at once.
 * m_fUpdating is set while Update moves the controls, so that their signals do not write back
 * half-loaded values.
 */
#include "core/triggers/protocol/espi/eSPI_TrigObjWidget.h"

#include "core/triggers/clause/PatternWord.h"
#include "core/triggers/clause/cEditValueChecker.h"
#include "core/triggers/protocol/espi/eSPI_TrigObj.h"
#include "core/triggers/protocol/kit/cInputEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>

using namespace jx::triggers;
using namespace jx::triggers::espi;

namespace {

const QColor kESpiFieldColours[8] = {
    {216, 180, 160}, {255, 174, 201}, {255, 127, 39}, {255, 201, 14},
    {181, 230, 29},  {153, 217, 234}, {112, 146, 190}, {200, 191, 231},
};

QFont ESpiArial9()
{
    return QFont(QStringLiteral("Arial"), 9);
}

// Where a piece's value goes: the header, data or status bytes of its side, or none.
enum ESpiStore
{
    kStoreNone,
    kStoreHeader,
    kStoreData,
    kStoreStatus,
};

// Op-code, response and kKindShown pieces map to kStoreNone: the two codes have members of their
// own, and the byte counters in ApplySide and ShowSide do not advance for them.
ESpiStore ESpiStoreOf(int kind)
{
    switch (kind) {
    case kKindCycleType:
    case kKindHeader:
    case kKindTag:
    case kKindLength:
        return kStoreHeader;
    case kKindData:
        return kStoreData;
    case kKindStatus:
        return kStoreStatus;
    default:
        return kStoreNone;
    }
}

// The piece's bits replaced in a value and mask byte.
void ESpiPutPiece(uint8_t &value, uint8_t &mask, const FieldPiece &piece, uint32_t v, uint32_t m)
{
    // 4 bits at shift 4 make the field F0h, so writing Ah into 35h gives A5h; bits of v beyond the
    // field are cut off.
    const uint32_t field = ((1u << piece.bits) - 1u) << piece.shift;
    value = uint8_t((value & ~field) | ((v << piece.shift) & field));
    mask = uint8_t((mask & ~field) | ((m << piece.shift) & field));
}

} // namespace

QColor eSPI_TrigObjWidget::FieldColour(const FieldDesc &field)
{
    // A repeating data descriptor takes the next colour, so it stands out from a plain data
    // descriptor it alternates with.
    const int index = field.Kind() + (field.Kind() == kKindData && field.Repeats() ? 1 : 0);
    return kESpiFieldColours[index % 8];
}

eSPI_TrigObjWidget::eSPI_TrigObjWidget(eSPI_TrigObj *condition, QWidget *parent)
    : QWidget(parent)
    , m_pCondition(condition)
{
    // Comes first because the pattern layouts and combo boxes used below are made there.
    BuildForm();
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    m_Sides[kCommand].checker = std::make_unique<cEditValueChecker>();
    m_Sides[kResponse].checker = std::make_unique<cEditValueChecker>();
    m_Sides[kCommand].pattern = vlCmdPtn;
    m_Sides[kResponse].pattern = vlRespPtn;
    for (SideParts &side : m_Sides) {
        side.cycle = new QComboBox(this);
        side.cycle->setFont(ESpiArial9());
        side.cycle->hide();
    }
    m_Sides[kCommand].cycle->setObjectName(QStringLiteral("cbCmdCycleType"));
    m_Sides[kResponse].cycle->setObjectName(QStringLiteral("cbRespCycleType"));
    // Filled before the signals are connected: the first item added to an empty combo box changes
    // its current index, which would otherwise run the slots.
    for (int i = 0; i < kOpCodeTypeCount; ++i)
        cbOpCodeType->addItem(PacketTypeText(OpCodeType(i)));
    for (int i = 0; i < kResponseTypeCount; ++i)
        cbRespType->addItem(PacketTypeText(ResponseType(i)));
    slDataOfs->setRange(0, 99);
    for (SideParts &side : m_Sides)
        side.checker->RemoveAll();
    if (m_pCondition)
        for (SideParts &side : m_Sides)
            connect(side.checker.get(), &cEditValueChecker::sig_EditValueErr, m_pCondition, &cTrigObj::on_EditValueErr);
    connect(cbOpCodeType, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &eSPI_TrigObjWidget::OnSelchangeOpCodetype);
    connect(m_Sides[kCommand].cycle, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &eSPI_TrigObjWidget::OnSelchangeCMDCyctype);
    connect(cbRespType, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &eSPI_TrigObjWidget::OnSelchangeResponse);
    connect(m_Sides[kResponse].cycle, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &eSPI_TrigObjWidget::OnSelchangeRESPCyctype);
    // Links slots such as on_slDataOfs_valueChanged to the child with that object name, so
    // renaming an object in BuildForm cuts the link.
    QMetaObject::connectSlotsByName(this);
}

eSPI_TrigObjWidget::~eSPI_TrigObjWidget()
{
    TearDown(kCommand);
    TearDown(kResponse);
}

// Makes the fixed part of the form only; the two pattern layouts stay empty until Rebuild puts the
// field rows in.
void eSPI_TrigObjWidget::BuildForm()
{
    setObjectName(QStringLiteral("eSPI_TrigObjWidget"));
    setWindowTitle(tr("Form"));
    resize(371, 373);
    setFont(ESpiArial9());
    auto *verticalLayout_5 = new QVBoxLayout(this);
    verticalLayout_5->setSpacing(2);
    verticalLayout_5->setContentsMargins(2, 5, 2, 5);
    auto *gridLayout_2 = new QGridLayout;
    gridLayout_2->setSpacing(2);
    lbOPCode = new QLabel(tr("Command"), this);
    lbOPCode->setObjectName(QStringLiteral("lbOPCode"));
    cbOpCodeType = new QComboBox(this);
    cbOpCodeType->setObjectName(QStringLiteral("cbOpCodeType"));
    lbResponse = new QLabel(tr("Response"), this);
    lbResponse->setObjectName(QStringLiteral("lbResponse"));
    cbRespType = new QComboBox(this);
    cbRespType->setObjectName(QStringLiteral("cbRespType"));
    lbDataDir = new QLabel(tr("Data Dir"), this);
    lbDataDir->setObjectName(QStringLiteral("lbDataDir"));
    auto *horizontalLayout_3 = new QHBoxLayout;
    raDataCmd = new QRadioButton(tr("Command"), this);
    raDataCmd->setObjectName(QStringLiteral("raDataCmd"));
    raDataResp = new QRadioButton(tr("Response"), this);
    raDataResp->setObjectName(QStringLiteral("raDataResp"));
    horizontalLayout_3->addWidget(raDataCmd);
    horizontalLayout_3->addWidget(raDataResp);
    lbDataOfs = new QLabel(tr("Data Offset"), this);
    lbDataOfs->setObjectName(QStringLiteral("lbDataOfs"));
    auto *horizontalLayout_4 = new QHBoxLayout;
    ckDataAnyOfs = new QCheckBox(tr("Any Ofs"), this);
    ckDataAnyOfs->setObjectName(QStringLiteral("ckDataAnyOfs"));
    slDataOfs = new QSlider(Qt::Horizontal, this);
    slDataOfs->setObjectName(QStringLiteral("slDataOfs"));
    lbDataOfsValue = new QLabel(QStringLiteral("256+"), this);
    lbDataOfsValue->setObjectName(QStringLiteral("lbDataOfsValue"));
    horizontalLayout_4->addWidget(ckDataAnyOfs);
    horizontalLayout_4->addWidget(slDataOfs);
    horizontalLayout_4->addWidget(lbDataOfsValue);
    gridLayout_2->addWidget(lbOPCode, 0, 0);
    gridLayout_2->addWidget(cbOpCodeType, 0, 1);
    gridLayout_2->addWidget(lbResponse, 1, 0);
    gridLayout_2->addWidget(cbRespType, 1, 1);
    gridLayout_2->addWidget(lbDataDir, 2, 0);
    gridLayout_2->addLayout(horizontalLayout_3, 2, 1);
    gridLayout_2->addWidget(lbDataOfs, 3, 0);
    gridLayout_2->addLayout(horizontalLayout_4, 3, 1);
    gridLayout_2->setColumnStretch(0, 7);
    gridLayout_2->setColumnStretch(1, 22);
    verticalLayout_5->addLayout(gridLayout_2);

    auto *horizontalLayout_5 = new QHBoxLayout;
    horizontalLayout_5->setSpacing(2);
    // Returns the column for the caller to place and hands the scroll area and its pattern layout
    // back through the reference parameters, which are the members that Rebuild and the
    // constructor use.
    auto makeColumn = [this](const QString &title, const char *titleName, const char *areaName,
                             const char *containName, const char *layoutName, QScrollArea *&area,
                             QVBoxLayout *&pattern) {
        auto *column = new QVBoxLayout;
        auto *label = new QLabel(title, this);
        label->setObjectName(QLatin1String(titleName));
        label->setAlignment(Qt::AlignCenter);
        column->addWidget(label);
        area = new QScrollArea(this);
        area->setObjectName(QLatin1String(areaName));
        area->setMinimumSize(177, 241);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setWidgetResizable(true);
        auto *contain = new QWidget;
        contain->setObjectName(QLatin1String(containName));
        contain->setGeometry(0, 0, 174, 238);
        pattern = new QVBoxLayout(contain);
        pattern->setObjectName(QLatin1String(layoutName));
        pattern->setSpacing(1);
        pattern->setContentsMargins(0, 0, 0, 0);
        area->setWidget(contain);
        column->addWidget(area);
        return column;
    };
    horizontalLayout_5->addLayout(makeColumn(tr("Command"), "label_6", "saCmdData", "saCmdDataContain", "vlCmdPtn",
                                             saCmdData, vlCmdPtn),
                                  1);
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    horizontalLayout_5->addWidget(line);
    horizontalLayout_5->addLayout(makeColumn(tr("Response"), "label_7", "saRespData", "saRespDataContain",
                                             "vlRespPtn", saRespData, vlRespPtn),
                                  1);
    saRespData->setFixedSize(177, 241);
    verticalLayout_5->addLayout(horizontalLayout_5);
}

// Goes by the widget's own selections, which Update has to set first. Null when the row has no
// field list and no cycle entry at that index; the column then stays empty.
const FieldDesc *eSPI_TrigObjWidget::SideFields(int side) const
{
    return side == kCommand ? FieldListOf(OpCodeType(m_iOpCodeType), m_iCmdCycle)
                            : FieldListOf(ResponseType(m_iRespType), m_iRespCycle);
}

// Clearing and filling a combo box moves its index and fires its signal, so Update calls this with
// m_fUpdating set and selects the cycles afterwards.
void eSPI_TrigObjWidget::RefillCycles(bool command, bool response)
{
    const PacketType &op = OpCodeType(m_iOpCodeType);
    // Refilled only for a new op-code type, so choosing a command cycle leaves the list it was
    // chosen from alone.
    if (command && m_iOpCodeType != m_iCmdCyclesFilledFor) {
        QComboBox *combo = m_Sides[kCommand].cycle;
        combo->clear();
        for (int i = 0; i < CycleCount(op); ++i)
            combo->addItem(CommandCycleText(op, op.cycles[i]));
        m_iCmdCyclesFilledFor = m_iOpCodeType;
    }
    if (response) {
        const PacketType &resp = ResponseType(m_iRespType);
        QComboBox *combo = m_Sides[kResponse].cycle;
        combo->clear();
        for (int i = 0; i < CycleCount(resp); ++i)
            combo->addItem(ResponseCycleText(resp, resp.cycles[i]));
    }
    // An op-code row with a fixed direction overrides the stored one in the form and in the
    // condition; for other rows the earlier choice stands. setChecked emits no clicked signal, so
    // the condition is set by hand.
    if (op.direction == kDirCommand || op.direction == kDirResponse) {
        m_fRespDirection = op.direction == kDirResponse;
        (m_fRespDirection ? raDataResp : raDataCmd)->setChecked(true);
        if (m_pCondition)
            m_pCondition->m_fRespDirection = m_fRespDirection;
    }
}

void eSPI_TrigObjWidget::TearDown(int s)
{
    SideParts &side = m_Sides[s];
    // The checker drops its edits before they are deleted below.
    if (side.checker)
        side.checker->RemoveAll();
    if (side.pattern) {
        // The row layouts are deleted below; only the closing stretch is the pattern's own.
        while (QLayoutItem *item = side.pattern->takeAt(0))
            if (!item->layout())
                delete item;
    }
    // The cycle combo box is kept across rebuilds: it returns to the form, out of the rows that
    // are about to go.
    if (side.cycle && side.cycle->parentWidget() != this) {
        side.cycle->setParent(this);
        side.cycle->hide();
    }
    for (QHBoxLayout *row : side.rows) {
        // Deleting a layout item does not delete its widget, which is why the edits and labels are
        // deleted on their own further down.
        while (QLayoutItem *item = row->takeAt(0))
            delete item;
        delete row;
    }
    side.rows.clear();
    for (cInputEdit *edit : side.edits)
        delete edit;
    side.edits.clear();
    for (QLabel *label : side.labels)
        delete label;
    side.labels.clear();
    side.pieces.clear();
    side.list = nullptr;
}

void eSPI_TrigObjWidget::Rebuild(int s)
{
    TearDown(s);
    SideParts &side = m_Sides[s];
    side.list = SideFields(s);
    side.cycle->hide();
    if (side.list) {
        side.pieces = PiecesOf(side.list);
        // Pieces come in byte order, so the last one gives the byte count.
        const int bytes = side.pieces.empty() ? 0 : side.pieces.back().byte + 1;
        const bool withCycle = side.list[0].name && side.list[0].flags == kKindCycleType;
        QWidget *contain = (s == kCommand ? saCmdData : saRespData)->widget();
        // Two rows per byte, labels above entries: byte 3 uses rows 6 and 7.
        for (int r = 0; r < 2 * bytes; ++r) {
            auto *row = new QHBoxLayout;
            row->setSpacing(1);
            side.rows.push_back(row);
        }
        for (const FieldPiece &piece : side.pieces) {
            auto *label = new QLabel(contain);
            label->setFont(ESpiArial9());
            label->setAlignment(Qt::AlignCenter);
            label->setFrameShape(QFrame::Box);
            side.labels.push_back(label);
            // The bit count is the stretch factor, so a 4-bit piece takes about half the width of
            // its byte.
            side.rows[size_t(2 * piece.byte)]->addWidget(label, piece.bits);
            auto *edit = new cInputEdit(contain);
            edit->setFont(ESpiArial9());
            edit->setAlignment(Qt::AlignCenter);
            connect(edit, &cInputEdit::sig_KillFocus, this, &eSPI_TrigObjWidget::on_EditKillFocus);
            const int kind = piece.field->Kind();
            edit->setVisible(kind != kKindCycleType);
            edit->setEnabled(kind != kKindShown);
            edit->SetBitField(piece.shift, piece.bits);
            edit->SetFieldPtr(const_cast<FieldDesc *>(piece.field));
            side.checker->AddEdit(edit, uint8_t(piece.bits));
            side.edits.push_back(edit);
            side.rows[size_t(2 * piece.byte + 1)]->addWidget(edit, piece.bits);
        }
        // The cycle type is chosen in the combo box under its label; its own entry stays hidden.
        if (withCycle && side.rows.size() > 1) {
            side.cycle->setParent(contain);
            // Row 1 is the entry row of byte 0, where the hidden edit of the cycle type sits; the
            // stretch of 8 stands for the whole byte.
            side.rows[1]->addWidget(side.cycle, 8);
            side.cycle->show();
        }
        // The rows become children of the pattern but stay listed in side.rows, through which
        // TearDown deletes them.
        for (QHBoxLayout *row : side.rows)
            side.pattern->addLayout(row);
        side.pattern->addStretch();
    }
}

void eSPI_TrigObjWidget::ApplyEnableRules()
{
    const bool noResponse = m_iOpCodeType == kOpCodeTypeReset;
    for (int s = 0; s < 2; ++s) {
        SideParts &side = m_Sides[s];
        for (size_t i = 0; i < side.edits.size(); ++i) {
            const int kind = side.pieces[i].field->Kind();
            bool on = kind != kKindShown;
            // Only the side named by the direction has its data stored, so only its data entries
            // can be edited.
            if (kind == kKindData)
                on = (s == kResponse) == m_fRespDirection;
            // Comes last, so it also overrides the data rule: op-code type 0 and kOpCodeTypeReset
            // leave no response entry enabled.
            if (s == kResponse && (m_iOpCodeType == 0 || noResponse))
                on = false;
            side.edits[i]->setEnabled(on);
        }
    }
    for (QWidget *control : {static_cast<QWidget *>(m_Sides[kResponse].cycle), static_cast<QWidget *>(cbRespType),
                             static_cast<QWidget *>(raDataResp), static_cast<QWidget *>(raDataCmd),
                             static_cast<QWidget *>(ckDataAnyOfs), static_cast<QWidget *>(slDataOfs),
                             static_cast<QWidget *>(lbDataOfsValue)})
        control->setEnabled(!noResponse);
    for (SideParts &side : m_Sides)
        side.checker->CheckAll();
}

void eSPI_TrigObjWidget::UpdateLabelTexts()
{
    for (SideParts &side : m_Sides) {
        // Both sides number their data from the offset: offset 4 gives D4, D5 and so on, each with
        // a plus sign under Any Ofs. The count goes up per piece.
        int data = m_iDataOffset;
        for (size_t i = 0; i < side.labels.size(); ++i) {
            const FieldDesc &field = *side.pieces[i].field;
            QString text = QString::fromLatin1(field.name);
            if (field.Kind() == kKindData)
                text += m_fAnyOfs ? QStringLiteral(" (D%1+)").arg(data++) : QStringLiteral(" (D%1)").arg(data++);
            side.labels[i]->setText(text);
            side.labels[i]->setStyleSheet(QStringLiteral("background-color: %1;").arg(FieldColour(field).name()));
        }
    }
}

void eSPI_TrigObjWidget::RefreshDataOffset()
{
    // Takes the controls as the source and copies them into both the widget and the condition, so
    // the controls must already show the wanted offset.
    m_iDataOffset = slDataOfs->value();
    m_fAnyOfs = ckDataAnyOfs->isChecked();
    if (m_pCondition) {
        m_pCondition->m_iDataOffset = m_iDataOffset;
        m_pCondition->m_fAnyOfs = m_fAnyOfs;
    }
    lbDataOfsValue->setText(QString::number(m_iDataOffset) + (m_fAnyOfs ? QStringLiteral("+") : QString()));
    UpdateLabelTexts();
}

// Reads the edits of one side back into the condition's value and mask bytes; the caller must have
// checked m_pCondition. Bytes that no piece covers keep their contents, and sawCode tells Apply
// whether the side had a piece for its own code.
void eSPI_TrigObjWidget::ApplySide(int s, bool &sawCode)
{
    eSPI_TrigObj &o = *m_pCondition;
    SideParts &side = m_Sides[s];
    const bool response = s == kResponse;
    uint8_t *header = response ? o.m_RespHeader : o.m_CmdHeader;
    uint8_t *headerMask = response ? o.m_RespHeaderMask : o.m_CmdHeaderMask;
    const int headerBytes = response ? eSPI_TrigObj::kRespHeaderBytes : eSPI_TrigObj::kHeaderBytes;
    uint8_t *data = response ? o.m_RespData : o.m_CmdData;
    uint8_t *dataMask = response ? o.m_RespDataMask : o.m_CmdDataMask;
    // One byte position for each store, so that header bytes keep their count when pieces of
    // another store lie between them.
    int counters[4] = {};
    sawCode = false;
    for (size_t i = 0; i < side.edits.size() && i < side.pieces.size(); ++i) {
        const FieldPiece &piece = side.pieces[i];
        const int kind = piece.field->Kind();
        uint32_t v = 0, m = 0;
        ReadPattern(side.edits[i]->text(), piece.bits, v, m);
        const ESpiStore store = ESpiStoreOf(kind);
        int &at = counters[store];
        switch (kind) {
        case kKindCycleType: {
            const PacketType &row = response ? ResponseType(m_iRespType) : OpCodeType(m_iOpCodeType);
            // The edit of this piece is hidden, so value and mask come from the table entry chosen
            // in the combo box. Without an entry both are 0, which leaves the byte as don't care.
            const CycleEntry *entry = CycleAt(row, response ? m_iRespCycle : m_iCmdCycle);
            header[0] = entry ? entry->value : 0;
            headerMask[0] = entry ? entry->mask : 0;
            break;
        }
        case kKindHeader:
        case kKindTag:
        case kKindLength:
            if (at < headerBytes)
                ESpiPutPiece(header[at], headerMask[at], piece, v, m);
            break;
        case kKindData:
            if (at < eSPI_TrigObj::kDataBytes)
                ESpiPutPiece(data[at], dataMask[at], piece, v, m);
            break;
        case kKindStatus:
            if (at < 2) {
                // Status byte 0 is the low half of the word and byte 1 the high half; the half not
                // addressed is kept.
                uint8_t sv = uint8_t(o.m_u16Status >> (8 * at)), sm = uint8_t(o.m_u16StatusMask >> (8 * at));
                ESpiPutPiece(sv, sm, piece, v, m);
                o.m_u16Status = uint16_t((o.m_u16Status & ~(0xFFu << (8 * at))) | (uint32_t(sv) << (8 * at)));
                o.m_u16StatusMask = uint16_t((o.m_u16StatusMask & ~(0xFFu << (8 * at))) | (uint32_t(sm) << (8 * at)));
            }
            break;
        case kKindOpCode:
            // A piece for the other side's code is ignored.
            if (!response) {
                ESpiPutPiece(o.m_u8OpCode, o.m_u8OpCodeMask, piece, v, m);
                sawCode = true;
            }
            break;
        case kKindResponse:
            if (response) {
                ESpiPutPiece(o.m_u8RespCode, o.m_u8RespCodeMask, piece, v, m);
                sawCode = true;
            }
            break;
        default:
            break;
        }
        // Shift 0 marks the last piece of a byte. After an 8-bit cycle type the header count is 1;
        // a 4-bit tag at shift 4 leaves it there, the first 4 bits of a 12-bit length fill the low
        // half of header byte 1 and move it to 2, and the remaining 8 bits go to byte 2.
        if (store != kStoreNone && piece.shift == 0)
            ++at;
    }
}

void eSPI_TrigObjWidget::Apply()
{
    // While Update runs the controls are half loaded and must not be read.
    if (m_fUpdating || !m_pCondition)
        return;
    eSPI_TrigObj &o = *m_pCondition;
    // The stored bytes belong to another layout once a selection differs. Bytes the new layout has
    // no piece for would stay in the condition and count towards its used lengths, so both sides
    // are emptied.
    if (o.m_u8OpCodeType != m_iOpCodeType || o.m_u8RespType != m_iRespType || o.m_u8CmdCycle != m_iCmdCycle ||
        o.m_u8RespCycle != m_iRespCycle) {
        o.ClearCommand();
        // ClearResponse zeroes the code too, so it is carried across.
        const uint8_t code = o.m_u8RespCode, codeMask = o.m_u8RespCodeMask;
        o.ClearResponse();
        o.m_u8RespCode = code;
        o.m_u8RespCodeMask = codeMask;
    }
    o.m_u8OpCodeType = uint8_t(m_iOpCodeType);
    o.m_u8RespType = uint8_t(m_iRespType);
    o.m_u8CmdCycle = uint8_t(m_iCmdCycle);
    o.m_u8RespCycle = uint8_t(m_iRespCycle);
    bool sawOpCode = false, sawRespCode = false;
    ApplySide(kCommand, sawOpCode);
    ApplySide(kResponse, sawRespCode);
    // A layout without a piece for the code takes value and mask from the selected table row.
    if (!sawRespCode) {
        o.m_u8RespCode = ResponseType(m_iRespType).value;
        o.m_u8RespCodeMask = ResponseType(m_iRespType).mask;
    }
    if (!sawOpCode) {
        o.m_u8OpCode = OpCodeType(m_iOpCodeType).value;
        o.m_u8OpCodeMask = OpCodeType(m_iOpCodeType).mask;
    }
    o.m_fValueSet = true;
}

// The reverse of ApplySide: it must visit the pieces and advance the counters in the same way, or
// a value read from one byte would be written back to another. It needs m_pCondition as well.
void eSPI_TrigObjWidget::ShowSide(int s)
{
    const eSPI_TrigObj &o = *m_pCondition;
    SideParts &side = m_Sides[s];
    const bool response = s == kResponse;
    const uint8_t *header = response ? o.m_RespHeader : o.m_CmdHeader;
    const uint8_t *headerMask = response ? o.m_RespHeaderMask : o.m_CmdHeaderMask;
    const int headerBytes = response ? eSPI_TrigObj::kRespHeaderBytes : eSPI_TrigObj::kHeaderBytes;
    const uint8_t *data = response ? o.m_RespData : o.m_CmdData;
    const uint8_t *dataMask = response ? o.m_RespDataMask : o.m_CmdDataMask;
    int counters[4] = {};
    for (size_t i = 0; i < side.edits.size() && i < side.pieces.size(); ++i) {
        const FieldPiece &piece = side.pieces[i];
        const int kind = piece.field->Kind();
        const ESpiStore store = ESpiStoreOf(kind);
        int &at = counters[store];
        uint8_t v = 0, m = 0;
        // Stays true for kinds without a stored value, whose entry then shows the pattern of mask
        // 0.
        bool text = true;
        switch (kind) {
        case kKindCycleType:
            text = false;
            break;
        case kKindHeader:
        case kKindTag:
        case kKindLength:
            if (at < headerBytes) {
                v = header[at];
                m = headerMask[at];
            }
            break;
        case kKindData:
            if (at < eSPI_TrigObj::kDataBytes) {
                v = data[at];
                m = dataMask[at];
            }
            break;
        case kKindStatus:
            if (at < 2) {
                v = uint8_t(o.m_u16Status >> (8 * at));
                m = uint8_t(o.m_u16StatusMask >> (8 * at));
            }
            break;
        case kKindOpCode:
            v = o.m_u8OpCode;
            m = o.m_u8OpCodeMask;
            break;
        case kKindResponse:
            v = o.m_u8RespCode;
            m = o.m_u8RespCodeMask;
            break;
        default:
            break;
        }
        if (text) {
            // With v = A5h, a 4-bit piece at shift 4 shows Ah and one at shift 0 shows 5h.
            const uint32_t bits = (1u << piece.bits) - 1u;
            side.edits[i]->setText(PatternText((v >> piece.shift) & bits, (m >> piece.shift) & bits, piece.bits));
        }
        if (store != kStoreNone && piece.shift == 0)
            ++at;
    }
}

void eSPI_TrigObjWidget::Update(bool rebuild)
{
    if (!m_pCondition)
        return;
    // Holds off Apply and the selection and slider slots, which the setter calls below would
    // trigger.
    m_fUpdating = true;
    eSPI_TrigObj &o = *m_pCondition;
    m_fRespDirection = o.m_fRespDirection;
    // Row numbers loaded from a record may lie outside the tables, so they are clamped before use.
    m_iOpCodeType = std::clamp<int>(o.m_u8OpCodeType, 0, kOpCodeTypeCount - 1);
    m_iRespType = std::clamp<int>(o.m_u8RespType, 0, kResponseTypeCount - 1);
    cbOpCodeType->setCurrentIndex(m_iOpCodeType);
    cbRespType->setCurrentIndex(m_iRespType);
    RefillCycles(true, true);
    // Set after RefillCycles, which leaves a refilled combo box at its first entry, and before
    // Rebuild, which picks the field lists by these numbers.
    m_iCmdCycle = o.m_u8CmdCycle;
    m_iRespCycle = o.m_u8RespCycle;
    m_Sides[kCommand].cycle->setCurrentIndex(m_iCmdCycle);
    m_Sides[kResponse].cycle->setCurrentIndex(m_iRespCycle);
    if (rebuild) {
        Rebuild(kCommand);
        Rebuild(kResponse);
        for (SideParts &side : m_Sides)
            side.checker->CheckAll();
        ApplyEnableRules();
        UpdateLabelTexts();
    }
    (m_fRespDirection ? raDataResp : raDataCmd)->setChecked(true);
    ckDataAnyOfs->setChecked(o.m_fAnyOfs);
    slDataOfs->setValue(std::clamp(o.m_iDataOffset, 0, 99));
    ShowSide(kCommand);
    ShowSide(kResponse);
    for (SideParts &side : m_Sides)
        side.checker->CheckAll();
    m_fUpdating = false;
    // The slider slot was held off above, so the offset, its label and the D numbers are brought
    // up to date here.
    RefreshDataOffset();
    ApplyEnableRules();
}

void eSPI_TrigObjWidget::Reset()
{
    if (!m_pCondition)
        return;
    eSPI_TrigObj &o = *m_pCondition;
    o.m_u8OpCodeType = o.m_u8RespType = o.m_u8CmdCycle = o.m_u8RespCycle = 0;
    o.m_fRespDirection = false;
    o.m_fAnyOfs = true;
    o.m_iDataOffset = 0;
    // ClearCommand does not cover the op-code.
    o.m_u8OpCode = o.m_u8OpCodeMask = 0;
    o.ClearCommand();
    o.ClearResponse();
    o.m_iDataLength = 0;
    Update(true);
}

void eSPI_TrigObjWidget::OnSelchangeOpCodetype()
{
    if (m_fUpdating || !m_pCondition)
        return;
    m_iOpCodeType = std::max(0, cbOpCodeType->currentIndex());
    eSPI_TrigObj &o = *m_pCondition;
    // The choice has to reach the condition before Update, which loads its selections from there
    // and would otherwise put the old one back.
    o.m_u8OpCodeType = uint8_t(m_iOpCodeType);
    // A cycle number means something only within its op-code type.
    o.m_u8CmdCycle = 0;
    std::fill(std::begin(o.m_CmdHeader), std::end(o.m_CmdHeader), 0);
    std::fill(std::begin(o.m_CmdHeaderMask), std::end(o.m_CmdHeaderMask), 0);
    std::fill(std::begin(o.m_CmdData), std::end(o.m_CmdData), 0);
    std::fill(std::begin(o.m_CmdDataMask), std::end(o.m_CmdDataMask), 0);
    // The data length belongs to the side the direction names, so a length for response data
    // survives a new command.
    if (!o.m_fRespDirection)
        o.m_iDataLength = 0;
    Update(true);
}

void eSPI_TrigObjWidget::OnSelchangeCMDCyctype()
{
    if (m_fUpdating || !m_pCondition)
        return;
    m_iCmdCycle = std::max(0, m_Sides[kCommand].cycle->currentIndex());
    eSPI_TrigObj &o = *m_pCondition;
    o.m_u8CmdCycle = uint8_t(m_iCmdCycle);
    // The bytes were entered for the field list of the previous cycle.
    std::fill(std::begin(o.m_CmdHeader), std::end(o.m_CmdHeader), 0);
    std::fill(std::begin(o.m_CmdHeaderMask), std::end(o.m_CmdHeaderMask), 0);
    std::fill(std::begin(o.m_CmdData), std::end(o.m_CmdData), 0);
    std::fill(std::begin(o.m_CmdDataMask), std::end(o.m_CmdDataMask), 0);
    if (!o.m_fRespDirection)
        o.m_iDataLength = 0;
    Update(true);
}

void eSPI_TrigObjWidget::OnSelchangeResponse()
{
    if (m_fUpdating || !m_pCondition)
        return;
    m_iRespType = std::max(0, cbRespType->currentIndex());
    m_pCondition->m_u8RespType = uint8_t(m_iRespType);
    // The old cycle number refers to the list of the previous response type.
    m_pCondition->m_u8RespCycle = 0;
    Update(true);
}

void eSPI_TrigObjWidget::OnSelchangeRESPCyctype()
{
    if (m_fUpdating || !m_pCondition)
        return;
    m_iRespCycle = std::max(0, m_Sides[kResponse].cycle->currentIndex());
    eSPI_TrigObj &o = *m_pCondition;
    o.m_u8RespCycle = uint8_t(m_iRespCycle);
    // Clears the response code and the status along with header and data.
    o.ClearResponse();
    if (o.m_fRespDirection)
        o.m_iDataLength = 0;
    Update(true);
}

void eSPI_TrigObjWidget::on_EditKillFocus()
{
    // Takes in the fields of both sides, not just the one left.
    Apply();
}

void eSPI_TrigObjWidget::on_ckDataAnyOfs_clicked()
{
    // setChecked in Update does not emit clicked, so no m_fUpdating test is needed here.
    RefreshDataOffset();
}

void eSPI_TrigObjWidget::on_slDataOfs_valueChanged(int)
{
    // valueChanged also fires for setValue, which Update calls while loading.
    if (!m_fUpdating)
        RefreshDataOffset();
}

void eSPI_TrigObjWidget::on_raDataCmd_clicked()
{
    // The bytes of both sides are kept; the direction decides which data entries are enabled and
    // which data Encode stores.
    m_fRespDirection = false;
    if (m_pCondition)
        m_pCondition->m_fRespDirection = false;
    ApplyEnableRules();
}

void eSPI_TrigObjWidget::on_raDataResp_clicked()
{
    m_fRespDirection = true;
    if (m_pCondition)
        m_pCondition->m_fRespDirection = true;
    ApplyEnableRules();
}
