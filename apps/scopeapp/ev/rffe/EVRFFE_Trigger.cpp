#include "apps/scopeapp/ev/rffe/EVRFFE_Trigger.h"

#include "apps/scopeapp/ev/rffe/EVRFFE_Struct.h"
#include "common/triggers/BitPattern.h"
#include "core/triggers/clause/cEditValueChecker.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cstring>

using jx::triggers::BitPattern;
using namespace rffeev;

namespace Ui {

class EVRFFE_Trigger
{
public:
    QComboBox *cbCmdType;
    QLabel *lbSlaveAddr, *lbRegAddrLower, *lbRegAddrUpper, *lbOffsetUnit;
    QLineEdit *leSlaveAddr, *leRegAddrLower, *leRegAddrUpper;
    QRadioButton *raAnyOffset, *raFixedOffset;
    QSpinBox *spOffset;
    QLabel *lbData[8];
    QLineEdit *leData[8];

    void setupUi(QWidget *page)
    {
        page->setObjectName(QStringLiteral("EVRFFE_Trigger"));
        page->resize(594, 397);
        page->setFont(QFont(QStringLiteral("Arial")));
        page->setWindowTitle(tr("Form"));
        auto *top = new QVBoxLayout(page);
        auto *sequence = new QGroupBox(tr("Command Sequence"), page);
        sequence->setObjectName(QStringLiteral("groupBox"));
        auto *rows = new QVBoxLayout(sequence);
        const auto row = [sequence, rows](const char *name) {
            auto *w = new QWidget(sequence);
            w->setObjectName(QLatin1String(name));
            auto *h = new QHBoxLayout(w);
            h->setContentsMargins(0, 0, 0, 0);
            rows->addWidget(w);
            return std::make_pair(w, h);
        };
        const auto edit = [](QWidget *parent, const char *name) {
            auto *e = new QLineEdit(parent);
            e->setObjectName(QLatin1String(name));
            e->setFixedWidth(80);
            return e;
        };
        const auto label = [](QWidget *parent, const char *name, const QString &text) {
            auto *l = new QLabel(text, parent);
            l->setObjectName(QLatin1String(name));
            return l;
        };
        auto type = row("wdCmdType");
        type.second->addWidget(label(type.first, "lbCmdType", tr("Type:")));
        cbCmdType = new QComboBox(type.first);
        cbCmdType->setObjectName(QStringLiteral("cbCmdType"));
        cbCmdType->setMinimumWidth(140);
        cbCmdType->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        type.second->addWidget(cbCmdType);
        type.second->addStretch();
        auto slave = row("wdSlaveAddr");
        lbSlaveAddr = label(slave.first, "lbSlaveAddr", tr("Slave Address:"));
        leSlaveAddr = edit(slave.first, "leSlaveAddr");
        slave.second->addWidget(lbSlaveAddr);
        slave.second->addWidget(leSlaveAddr);
        slave.second->addStretch();
        auto lower = row("wdRegAddrLower");
        lbRegAddrLower = label(lower.first, "lbRegAddrLower", tr("Register Address (Lower):"));
        leRegAddrLower = edit(lower.first, "leRegAddrLower");
        lower.second->addWidget(lbRegAddrLower);
        lower.second->addWidget(leRegAddrLower);
        lower.second->addStretch();
        auto upper = row("wdRegAddrUpper");
        lbRegAddrUpper = label(upper.first, "lbRegAddrUpper", tr("Register Address (Upper):"));
        leRegAddrUpper = edit(upper.first, "leRegAddrUpper");
        upper.second->addWidget(lbRegAddrUpper);
        upper.second->addWidget(leRegAddrUpper);
        upper.second->addStretch();
        top->addWidget(sequence);

        auto *dataBox = new QGroupBox(tr("Data"), page);
        dataBox->setObjectName(QStringLiteral("groupBox_2"));
        auto *column = new QVBoxLayout(dataBox);
        raAnyOffset = new QRadioButton(tr("Any Offset"), dataBox);
        raAnyOffset->setObjectName(QStringLiteral("raAnyOffset"));
        column->addWidget(raAnyOffset);
        auto *fixed = new QHBoxLayout;
        raFixedOffset = new QRadioButton(tr("Fixed Offset"), dataBox);
        raFixedOffset->setObjectName(QStringLiteral("raFixedOffset"));
        spOffset = new QSpinBox(dataBox);
        spOffset->setObjectName(QStringLiteral("spOffset"));
        spOffset->setRange(0, 255);
        spOffset->setMinimumWidth(140);
        lbOffsetUnit = label(dataBox, "lbOffsetUnit", tr("Byte(s)"));
        fixed->addWidget(raFixedOffset);
        fixed->addWidget(spOffset);
        fixed->addWidget(lbOffsetUnit);
        fixed->addStretch();
        column->addLayout(fixed);
        auto *grids = new QHBoxLayout;
        for (int half = 0; half < 2; ++half) {
            auto *grid = new QGridLayout;
            for (int k = 0; k < 4; ++k) {
                const int j = half * 4 + k;
                const QByteArray n = QByteArray::number(j + 1);
                lbData[j] = label(dataBox, ("lbData" + n).constData(), tr("Data %1").arg(j + 1));
                leData[j] = edit(dataBox, ("leData" + n).constData());
                grid->addWidget(lbData[j], k, 0);
                grid->addWidget(leData[j], k, 1);
            }
            grids->addLayout(grid);
        }
        grids->addStretch();
        column->addLayout(grids);
        top->addWidget(dataBox);
        top->addStretch();
    }

private:
    static QString tr(const char *text) { return QCoreApplication::translate("EVRFFE_Trigger", text); }
};

} // namespace Ui

namespace {

// Which fields each command type enables: lower and upper register address, slave address, the
// data bytes it carries.
struct Enabling
{
    bool lower, upper, slave;
    int data;
};
const Enabling kEnabling[kCommandTypes] = {
    {false, false, false, 0}, {true, false, true, 8}, {true, false, true, 1}, {true, false, true, 8},
    {true, false, true, 8},   {true, false, true, 2}, {true, false, true, 2}, {true, false, false, 0},
    {true, false, true, 8},   {true, false, false, 0}, {true, true, true, 8}, {true, true, true, 8},
    {true, false, true, 1},   {true, false, true, 1},  {false, false, true, 1}};

int lowerWidth(int code) { return code == 0x40 || code == 0x60 ? 5 : 8; }
int dataWidth(int code) { return code == 0x80 ? 7 : 8; }

QString entryText(uint8_t value, uint8_t mask, int width)
{
    BitPattern p;
    p.length = width;
    for (int i = 0; i < width; ++i) {
        const int bit = width - 1 - i;
        p.characters[i] = !((mask >> bit) & 1) ? 'X' : ((value >> bit) & 1) ? '1' : '0';
    }
    char out[BitPattern::kMaxLength + 2] = {};
    p.toText(out, 16);
    return QLatin1String(out);
}

void readPattern(const QLineEdit *edit, int width, uint8_t &value, uint8_t &mask)
{
    value = mask = 0;
    if (!edit->isEnabled())
        return;
    BitPattern p;
    p.length = width;
    std::memset(p.characters, 'X', sizeof p.characters);
    const QByteArray text = edit->text().toLatin1();
    if (!text.isEmpty())
        p.fromText(text.constData());
    for (int i = 0; i < width; ++i) {
        const char c = p.characters[i];
        value = uint8_t(value << 1 | (c == '1' ? 1 : 0));
        mask = uint8_t(mask << 1 | (c == 'X' ? 0 : 1));
    }
}

} // namespace

EVRFFE_Trigger::EVRFFE_Trigger(VirtualEVStruct *data, QWidget *parent)
    : VirtualTriggerSettings_EV(data, parent), ui(new Ui::EVRFFE_Trigger), m_checker(new cEditValueChecker)
{
    ui->setupUi(this);
    QMetaObject::connectSlotsByName(this);
    connect(m_checker.get(), &cEditValueChecker::sig_EditValueErr, this, &EVRFFE_Trigger::on_EditValueErr);
    for (int i = 0; i < kCommandTypes; ++i)
        ui->cbCmdType->addItem(QLatin1String(CommandTypes()[i].name), i == 0 ? -1 : int(CommandTypes()[i].code));
}

EVRFFE_Trigger::~EVRFFE_Trigger()
{
    // The checker watches the page's edits: it goes before they do.
    m_checker.reset();
}

void EVRFFE_Trigger::on_DefaultClicked()
{
    SetDefaults();
}

void EVRFFE_Trigger::watchTypeWidths()
{
    const int code = ui->cbCmdType->currentData().toInt();
    m_checker->RemoveEdit(ui->leRegAddrLower);
    for (QLineEdit *e : ui->leData)
        m_checker->RemoveEdit(e);
    m_checker->AddEdit(ui->leRegAddrLower, uint8_t(lowerWidth(code)));
    for (QLineEdit *e : ui->leData)
        m_checker->AddEdit(e, uint8_t(dataWidth(code)));
}

void EVRFFE_Trigger::on_cbCmdType_currentIndexChanged(int iIndex)
{
    const Enabling e = iIndex >= 0 && iIndex < kCommandTypes ? kEnabling[iIndex] : kEnabling[0];
    ui->lbRegAddrLower->setEnabled(e.lower);
    ui->leRegAddrLower->setEnabled(e.lower);
    ui->lbRegAddrUpper->setEnabled(e.upper);
    ui->leRegAddrUpper->setEnabled(e.upper);
    ui->lbSlaveAddr->setEnabled(e.slave);
    ui->leSlaveAddr->setEnabled(e.slave);
    for (int j = 0; j < 8; ++j) {
        ui->lbData[j]->setEnabled(j < e.data);
        ui->leData[j]->setEnabled(j < e.data);
    }
    watchTypeWidths();
    m_checker->CheckAll();
}

void EVRFFE_Trigger::on_raAnyOffset_clicked()
{
    ui->spOffset->setEnabled(false);
    ui->lbOffsetUnit->setEnabled(false);
}

void EVRFFE_Trigger::on_raFixedOffset_clicked()
{
    ui->spOffset->setEnabled(true);
    ui->lbOffsetUnit->setEnabled(true);
}

void EVRFFE_Trigger::on_EditValueErr(QObject *edit, bool error)
{
    QLineEdit *order[11] = {ui->leRegAddrLower, ui->leRegAddrUpper, ui->leSlaveAddr};
    for (int j = 0; j < 8; ++j)
        order[3 + j] = ui->leData[j];
    for (int b = 0; b < 11; ++b) {
        if (order[b] != edit)
            continue;
        m_errorBits = error ? m_errorBits | (1u << b) : m_errorBits & ~(1u << b);
        emit sig_Valid(int(m_errorBits));
        return;
    }
}

void EVRFFE_Trigger::LoadFromStruct(VirtualEVStruct *data)
{
    const EV_RFFE_TRIGGER &t = *static_cast<EVRFFE_Struct *>(data)->pTrigger;
    int index = 0;
    if (t.commandMask != 0) {
        // A code no entry carries keeps the current selection, whose row enables the fields.
        index = ui->cbCmdType->findData(int(t.commandCode));
        if (index < 0)
            index = ui->cbCmdType->currentIndex();
    }
    {
        const QSignalBlocker block(ui->cbCmdType);
        ui->cbCmdType->setCurrentIndex(index);
    }
    ui->leSlaveAddr->setText(entryText(t.slaveAddressValue, t.slaveAddressMask, 4));
    ui->leRegAddrLower->setText(entryText(t.registerLowerValue, t.registerLowerMask, lowerWidth(t.commandCode)));
    ui->leRegAddrUpper->setText(entryText(t.registerUpperValue, t.registerUpperMask, 8));
    const bool fixed = t.flags & kFixedOffset;
    (fixed ? ui->raFixedOffset : ui->raAnyOffset)->setChecked(true);
    ui->spOffset->setEnabled(fixed);
    ui->lbOffsetUnit->setEnabled(fixed);
    ui->spOffset->setValue(fixed ? t.fixedOffset : 0);
    for (int j = 0; j < 8; ++j)
        ui->leData[j]->setText(entryText(t.dataValue[j], t.dataMask[j], dataWidth(t.commandCode)));
    on_cbCmdType_currentIndexChanged(index);
    m_checker->RemoveAll();
    m_checker->AddEdit(ui->leSlaveAddr, 4);
    m_checker->AddEdit(ui->leRegAddrLower, uint8_t(lowerWidth(t.commandCode)));
    m_checker->AddEdit(ui->leRegAddrUpper, 8);
    for (QLineEdit *e : ui->leData)
        m_checker->AddEdit(e, uint8_t(dataWidth(t.commandCode)));
    m_checker->CheckAll();
    emit sig_Valid(int(m_errorBits));
}

void EVRFFE_Trigger::StoreToStruct(VirtualEVStruct *data)
{
    EV_RFFE_TRIGGER &t = *static_cast<EVRFFE_Struct *>(data)->pTrigger;
    const int index = ui->cbCmdType->currentIndex() >= 0 ? ui->cbCmdType->currentIndex() : 0;
    t.commandCode = CommandTypes()[index].code;
    t.commandMask = CommandTypes()[index].mask;
    readPattern(ui->leSlaveAddr, 4, t.slaveAddressValue, t.slaveAddressMask);
    readPattern(ui->leRegAddrLower, 8, t.registerLowerValue, t.registerLowerMask);
    readPattern(ui->leRegAddrUpper, 8, t.registerUpperValue, t.registerUpperMask);
    const bool fixed = !ui->raAnyOffset->isChecked();
    t.fixedOffset = fixed ? uint8_t(ui->spOffset->value()) : 0;
    int last = 0;
    const int width = dataWidth(t.commandCode);
    for (int j = 0; j < 8; ++j) {
        readPattern(ui->leData[j], width, t.dataValue[j], t.dataMask[j]);
        if (ui->leData[j]->isEnabled() && t.dataMask[j] != 0)
            last = j;
    }
    t.flags = uint8_t((t.flags & 0xF0) | (fixed ? kFixedOffset : 0) | (last << 1));
}

void EVRFFE_Trigger::SetDefaults()
{
    ui->leSlaveAddr->setText(QStringLiteral("Xh"));
    ui->leRegAddrLower->setText(QStringLiteral("XXh"));
    ui->leRegAddrUpper->setText(QStringLiteral("XXh"));
    for (QLineEdit *e : ui->leData)
        e->setText(QStringLiteral("XXh"));
    ui->raAnyOffset->setChecked(true);
    ui->spOffset->setValue(0);
    ui->spOffset->setEnabled(false);
    ui->lbOffsetUnit->setEnabled(false);
    ui->cbCmdType->setCurrentIndex(0);
    m_checker->CheckAll();
}
