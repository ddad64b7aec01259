#include "apps/scopeapp/ev/spmi/EVSPMI_Trigger.h"

#include "apps/scopeapp/ev/spmi/EVSPMI_Struct.h"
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
using namespace spmiev;

namespace Ui {

class EVSPMI_Trigger
{
public:
    QComboBox *cbCmdType;
    QLineEdit *leSlaveAddr, *leRegAddr, *leRegAddrUpper;
    QWidget *wdRegAddrUpper, *wdFixedOffset;
    QRadioButton *raAnyOffset, *raFixedOffset;
    QSpinBox *spOffset;
    QLabel *lbOffsetUnit;
    QLabel *lbData[16];
    QLineEdit *leData[16];

    void setupUi(QWidget *page)
    {
        page->setObjectName(QStringLiteral("EVSPMI_Trigger"));
        page->resize(683, 395);
        page->setFont(QFont(QStringLiteral("Arial")));
        page->setWindowTitle(tr("Form"));
        auto *top = new QVBoxLayout(page);
        auto *sequence = new QGroupBox(tr("Command Sequence"), page);
        sequence->setObjectName(QStringLiteral("groupBox"));
        auto *rows = new QVBoxLayout(sequence);
        rows->setObjectName(QStringLiteral("verticalLayout_2"));
        const auto row = [](QWidget *parent, QVBoxLayout *column, const char *name) {
            auto *w = new QWidget(parent);
            w->setObjectName(QLatin1String(name));
            auto *h = new QHBoxLayout(w);
            h->setContentsMargins(0, 0, 0, 0);
            column->addWidget(w);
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
        auto type = row(sequence, rows, "wdCmdType");
        type.second->addWidget(label(type.first, "lbCmdType", tr("Type:")));
        cbCmdType = new QComboBox(type.first);
        cbCmdType->setObjectName(QStringLiteral("cbCmdType"));
        cbCmdType->setMinimumWidth(140);
        type.second->addWidget(cbCmdType);
        type.second->addStretch();
        auto slave = row(sequence, rows, "wdSlaveAddr");
        slave.second->addWidget(label(slave.first, "lbSlaveAddr", tr("Slave Address:")));
        leSlaveAddr = edit(slave.first, "leSlaveAddr");
        slave.second->addWidget(leSlaveAddr);
        slave.second->addStretch();
        auto reg = row(sequence, rows, "wdRegAddr");
        reg.second->addWidget(label(reg.first, "lbRegAddr", tr("Register Address:")));
        leRegAddr = edit(reg.first, "leRegAddr");
        reg.second->addWidget(leRegAddr);
        reg.second->addStretch();
        auto upper = row(sequence, rows, "wdRegAddrUpper");
        wdRegAddrUpper = upper.first;
        upper.second->addWidget(label(upper.first, "lbRegAddrUpper", tr("Register Address (Upper):")));
        leRegAddrUpper = edit(upper.first, "leRegAddrUpper");
        upper.second->addWidget(leRegAddrUpper);
        upper.second->addStretch();
        top->addWidget(sequence);

        auto *dataBox = new QGroupBox(tr("Data"), page);
        dataBox->setObjectName(QStringLiteral("groupBox_2"));
        auto *column = new QVBoxLayout(dataBox);
        column->setObjectName(QStringLiteral("verticalLayout_3"));
        raAnyOffset = new QRadioButton(tr("Any Offset"), dataBox);
        raAnyOffset->setObjectName(QStringLiteral("raAnyOffset"));
        column->addWidget(raAnyOffset);
        auto fixed = row(dataBox, column, "wdFixedOffset");
        wdFixedOffset = fixed.first;
        raFixedOffset = new QRadioButton(tr("Fixed Offset"), fixed.first);
        raFixedOffset->setObjectName(QStringLiteral("raFixedOffset"));
        spOffset = new QSpinBox(fixed.first);
        spOffset->setObjectName(QStringLiteral("spOffset"));
        spOffset->setRange(0, 255);
        spOffset->setMinimumWidth(140);
        lbOffsetUnit = label(fixed.first, "lbOffsetUnit", tr("Byte(s)"));
        fixed.second->addWidget(raFixedOffset);
        fixed.second->addWidget(spOffset);
        fixed.second->addWidget(lbOffsetUnit);
        fixed.second->addStretch();
        auto *grids = new QHBoxLayout;
        grids->setObjectName(QStringLiteral("horizontalLayout_4"));
        static const char *const gridNames[4] = {"gridLayout", "gridLayout_2", "gridLayout_3", "gridLayout_4"};
        for (int k = 0; k < 4; ++k) {
            auto *grid = new QGridLayout;
            grid->setObjectName(QLatin1String(gridNames[k]));
            if (k < 3)
                grid->setHorizontalSpacing(16);
            for (int r = 0; r < 4; ++r) {
                const int j = 4 * k + r;
                const QByteArray n = QByteArray::number(j + 1);
                lbData[j] = label(dataBox, ("lbData" + n).constData(), tr("Data %1").arg(j + 1));
                leData[j] = edit(dataBox, ("leData" + n).constData());
                grid->addWidget(lbData[j], r, 0);
                grid->addWidget(leData[j], r, 1);
            }
            grids->addLayout(grid);
            if (k < 3)
                grids->addSpacing(8);
        }
        grids->addStretch();
        column->addLayout(grids);
        top->addWidget(dataBox);
        top->addStretch();
    }

private:
    static QString tr(const char *text) { return QCoreApplication::translate("EVSPMI_Trigger", text); }
};

} // namespace Ui

namespace {

// "Register 0 Write" carries 7 data bits; every other command whole bytes.
int spmiDataWidth(int code) { return code == 0x80 ? 7 : 8; }

QString spmiPatternText(uint32_t value, uint32_t mask, int width)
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

// An empty entry or one fromText cannot read stays all 'X': value 0, mask 0.
void spmiReadPattern(const QLineEdit *edit, int width, uint32_t &value, uint32_t &mask)
{
    BitPattern p;
    p.length = width;
    std::memset(p.characters, 'X', sizeof p.characters);
    const QByteArray text = edit->text().toLatin1();
    if (!text.isEmpty())
        p.fromText(text.constData());
    value = mask = 0;
    for (int i = 0; i < width; ++i) {
        const char c = p.characters[i];
        value = value << 1 | (c == '1' ? 1u : 0u);
        mask = mask << 1 | (c == 'X' ? 0u : 1u);
    }
}

} // namespace

EVSPMI_Trigger::EVSPMI_Trigger(VirtualEVStruct *data, QWidget *parent)
    : VirtualTriggerSettings_EV(data, parent), ui(new Ui::EVSPMI_Trigger), m_checker(new cEditValueChecker)
{
    ui->setupUi(this);
    QMetaObject::connectSlotsByName(this);
    for (int i = 0; i < kCommandTypes; ++i)
        ui->cbCmdType->addItem(QIcon(), QLatin1String(CommandTypes()[i].name),
                               i == 0 ? -1 : int(CommandTypes()[i].code));
    connect(m_checker.get(), &cEditValueChecker::sig_EditValueErr, this, &EVSPMI_Trigger::on_EditValueErr);
    ui->raAnyOffset->setVisible(false);
    ui->wdFixedOffset->setVisible(false);
    ui->wdRegAddrUpper->setVisible(false);
}

EVSPMI_Trigger::~EVSPMI_Trigger()
{
    // The checker watches the page's edits: it goes before they do.
    m_checker.reset();
}

void EVSPMI_Trigger::on_DefaultClicked()
{
    SetDefaults();
}

void EVSPMI_Trigger::on_cbCmdType_currentIndexChanged(int iIndex)
{
    // Before the first load the checker watches nothing, and the load sets the widths itself.
    if (!m_watching || iIndex < 0 || iIndex >= kCommandTypes)
        return;
    const uint8_t width = uint8_t(spmiDataWidth(CommandTypes()[iIndex].code));
    for (QLineEdit *e : ui->leData) {
        m_checker->RemoveEdit(e);
        m_checker->AddEdit(e, width);
    }
    m_checker->CheckAll();
}

void EVSPMI_Trigger::on_EditValueErr(QObject *edit, bool error)
{
    QLineEdit *order[19] = {ui->leRegAddr, ui->leRegAddrUpper, ui->leSlaveAddr};
    for (int j = 0; j < 16; ++j)
        order[3 + j] = ui->leData[j];
    for (int b = 0; b < 19; ++b) {
        if (order[b] != edit)
            continue;
        m_errorBits = error ? m_errorBits | (1u << b) : m_errorBits & ~(1u << b);
        emit sig_Valid(int(m_errorBits));
        return;
    }
}

void EVSPMI_Trigger::LoadFromStruct(VirtualEVStruct *data)
{
    const EV_SPMI_TRIGGER &t = *static_cast<EVSPMI_Struct *>(data)->pTrigger;
    if (t.commandMask == 0) {
        ui->cbCmdType->setCurrentIndex(0);
    } else {
        // A code no entry carries keeps the current selection.
        const int index = ui->cbCmdType->findData(int(t.commandCode));
        if (index >= 0)
            ui->cbCmdType->setCurrentIndex(index);
    }
    ui->leSlaveAddr->setText(spmiPatternText(t.slaveAddressValue, t.slaveAddressMask, 4));
    ui->leRegAddr->setText(spmiPatternText(t.registerAddressValue, t.registerAddressMask, 16));
    const int width = spmiDataWidth(t.commandCode);
    for (int j = 0; j < 16; ++j)
        ui->leData[j]->setText(spmiPatternText(t.dataValue[j], t.dataMask[j], width));
    m_checker->RemoveAll();
    m_checker->AddEdit(ui->leSlaveAddr, 4);
    m_checker->AddEdit(ui->leRegAddr, 16);
    for (QLineEdit *e : ui->leData)
        m_checker->AddEdit(e, uint8_t(width));
    m_watching = true;
    m_checker->CheckAll();
}

void EVSPMI_Trigger::StoreToStruct(VirtualEVStruct *data)
{
    EV_SPMI_TRIGGER &t = *static_cast<EVSPMI_Struct *>(data)->pTrigger;
    const int index = ui->cbCmdType->currentIndex() >= 0 ? ui->cbCmdType->currentIndex() : 0;
    t.commandCode = CommandTypes()[index].code;
    t.commandMask = CommandTypes()[index].mask;
    uint32_t value = 0, mask = 0;
    spmiReadPattern(ui->leSlaveAddr, 4, value, mask);
    t.slaveAddressValue = uint8_t(value);
    t.slaveAddressMask = uint8_t(mask);
    spmiReadPattern(ui->leRegAddr, 16, value, mask);
    t.registerAddressValue = uint16_t(value);
    t.registerAddressMask = uint16_t(mask);
    const int width = spmiDataWidth(t.commandCode);
    for (int j = 0; j < 16; ++j) {
        spmiReadPattern(ui->leData[j], width, value, mask);
        t.dataValue[j] = uint8_t(value);
        t.dataMask[j] = uint8_t(mask);
    }
}

void EVSPMI_Trigger::SetDefaults()
{
    ui->leSlaveAddr->setText(QStringLiteral("Xh"));
    ui->leRegAddr->setText(QStringLiteral("XXXXh"));
    for (QLineEdit *e : ui->leData)
        e->setText(QStringLiteral("XXh"));
    ui->raAnyOffset->setChecked(true);
    ui->spOffset->setValue(0);
    ui->spOffset->setEnabled(false);
    ui->lbOffsetUnit->setEnabled(false);
    ui->cbCmdType->setCurrentIndex(0);
    m_checker->CheckAll();
}
