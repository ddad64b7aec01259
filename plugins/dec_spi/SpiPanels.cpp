#include "plugins/dec_spi/SpiPanels.h"

#include "plugins/dec_spi/SpiSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>

namespace {

const char *const kUnits[4] = {"ns", "us", "ms", "s"};

QString idName(int id) { return QStringLiteral("id%1").arg(id); }

QStringList edgeItems() { return {QObject::tr("Rising"), QObject::tr("Falling")}; }
QStringList csItems() { return {QObject::tr("Active High"), QObject::tr("Active Low")}; }
QStringList showItems() { return {QObject::tr("SDI only"), QObject::tr("SDO only"), QObject::tr("Both")}; }

// Decimal text as a number; anything else gives 0.
uint32_t decimal(const QLineEdit *edit)
{
    bool ok = false;
    const qlonglong v = edit->text().trimmed().toLongLong(&ok);
    return ok && v > 0 ? uint32_t(v) : 0u;
}

int channelMax(const _PLUGINCFG *cfg) { return cfg && cfg->dwMaxCh > 0 ? int(cfg->dwMaxCh) - 1 : 0; }

} // namespace

// ---- timing picture -----------------------------------------------------------------------

SpiTimingPicture::SpiTimingPicture(QWidget *parent) : QWidget(parent)
{
    setObjectName(idName(6013));
    setMinimumSize(220, 80);
}

void SpiTimingPicture::Set(bool chipSelect, bool csActiveLow, Rows rows, bool dataFalling, bool sdoFalling, int delay)
{
    m_chipSelect = chipSelect;
    m_csActiveLow = csActiveLow;
    m_rows = rows;
    m_dataFalling = dataFalling;
    m_sdoFalling = sdoFalling;
    m_delay = delay;
    update();
}

void SpiTimingPicture::paintEvent(QPaintEvent *)
{
    QPixmap canvas(size());
    canvas.fill(Qt::white);
    QPainter p(&canvas);
    const int row = logicalDpiY() == 96 ? 10 : 13;
    const int left = 36, step = 16;
    QPen guide(QColor(0xC0, 0xC0, 0xC0), 1, Qt::DotLine);
    p.setPen(guide);
    for (int i = 0; i < 12; ++i)
        p.drawLine(left + i * step, 0, left + i * step, height());
    int y = 4;
    p.setPen(Qt::black);
    auto label = [&](const QString &text) { p.drawText(2, y + row, text); };
    if (m_chipSelect) {
        label(m_csActiveLow ? QStringLiteral("/CS") : QStringLiteral("CS"));
        const int hi = y, lo = y + row;
        const int a = m_csActiveLow ? lo : hi, i = m_csActiveLow ? hi : lo;
        p.drawLine(left - 8, i, left, i);
        p.drawLine(left, i, left, a);
        p.drawLine(left, a, left + 11 * step, a);
        p.drawLine(left + 11 * step, a, left + 11 * step, i);
        y += row + 6;
    }
    label(QStringLiteral("SCK"));
    for (int i = 0; i < 12; ++i) {
        const int yy = (i % 2) ? y : y + row;
        const int yn = (i % 2) ? y + row : y;
        p.drawLine(left + i * step, yy, left + (i + 1) * step, yy);
        p.drawLine(left + (i + 1) * step, yy, left + (i + 1) * step, yn);
    }
    y += row + 6;
    auto dataRow = [&](const QString &name, bool falling) {
        label(name);
        const int shift = falling ? step / 2 : 0;
        for (int i = 0; i < 5; ++i) {
            const QRect cell(left + shift + i * 2 * step - step / 2, y, 2 * step, row);
            p.fillRect(cell, i % 2 ? QColor(0xE0, 0xE0, 0xE0) : QColor(0xF4, 0xF4, 0xF4));
            p.drawRect(cell);
        }
        y += row + 6;
    };
    if (m_rows == kCycle) {
        label(QStringLiteral("SDA"));
        const QRect write(left, y, 5 * step, row), read(left + 7 * step, y, 4 * step, row);
        p.fillRect(write, CColorPicker::ToQColor(0xCCFFCC));
        p.fillRect(read, CColorPicker::ToQColor(0xFFCC99));
        p.drawText(write, Qt::AlignCenter, tr("Write"));
        p.drawText(read, Qt::AlignCenter, tr("Read"));
        y += row + 6;
    } else if (m_rows == kTwoLines) {
        dataRow(QStringLiteral("SDI"), m_dataFalling);
        dataRow(QStringLiteral("SDO"), m_sdoFalling);
    } else {
        dataRow(QStringLiteral("SDA"), m_dataFalling);
    }
    // The sampling point: 2 pixels further per sample of data valid from SCK.
    const int x = left + step + (m_dataFalling ? step : 0) + 2 * m_delay;
    p.setPen(QPen(Qt::red, 1));
    p.drawLine(x, 0, x, height());
    p.end();
    QPainter(this).drawPixmap(0, 0, canvas);
}

// ---- shared panel parts -------------------------------------------------------------------

SpiPanelBase::SpiPanelBase(const _PLUGINCFG *cfg, QWidget *parent) : QWidget(parent), m_cfg(cfg)
{
    m_grid = new QGridLayout(this);
    m_picture = new SpiTimingPicture;
}

void SpiPanelBase::finish()
{
    m_grid->addWidget(m_picture, m_row++, 0, 1, 3);
}

QSpinBox *SpiPanelBase::Spin(int id) const { return findChild<QSpinBox *>(idName(id)); }
QComboBox *SpiPanelBase::Combo(int id) const { return findChild<QComboBox *>(idName(id)); }
QLineEdit *SpiPanelBase::Edit(int id) const { return findChild<QLineEdit *>(idName(id)); }
QCheckBox *SpiPanelBase::Check(int id) const { return findChild<QCheckBox *>(idName(id)); }

QSpinBox *SpiPanelBase::addSpin(int id, const QString &title)
{
    auto *spin = new QSpinBox;
    spin->setObjectName(idName(id));
    spin->setRange(0, channelMax(m_cfg));
    auto *channel = new QLabel;
    connect(spin, QOverload<int>::of(&QSpinBox::valueChanged), channel, [this, channel](int v) {
        channel->setText(QString::fromLatin1(InputChannelLabel(m_cfg, v).c_str()));
    });
    channel->setText(QString::fromLatin1(InputChannelLabel(m_cfg, 0).c_str()));
    m_grid->addWidget(new QLabel(title), m_row, 0);
    m_grid->addWidget(channel, m_row, 1);
    m_grid->addWidget(spin, m_row++, 2);
    return spin;
}

QComboBox *SpiPanelBase::addCombo(int id, const QString &title, const QStringList &items)
{
    auto *combo = new QComboBox;
    combo->setObjectName(idName(id));
    combo->addItems(items);
    connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] { redraw(); });
    m_grid->addWidget(new QLabel(title), m_row, 0);
    m_grid->addWidget(combo, m_row++, 2);
    return combo;
}

QLineEdit *SpiPanelBase::addEdit(int id, const QString &title)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(idName(id));
    auto *label = new QLabel(title);
    label->setObjectName(idName(id) + QStringLiteral("label"));
    m_grid->addWidget(label, m_row, 0);
    m_grid->addWidget(new QLabel(tr("(Bits)")), m_row, 1);
    m_grid->addWidget(edit, m_row++, 2);
    return edit;
}

QCheckBox *SpiPanelBase::addCheck(int id, const QString &title)
{
    auto *check = new QCheckBox(title);
    check->setObjectName(idName(id));
    m_grid->addWidget(check, m_row++, 0, 1, 3);
    return check;
}

void SpiPanelBase::addGuard()
{
    auto *edit = new QLineEdit;
    edit->setObjectName(idName(6037));
    m_unit = new QPushButton(QString::fromLatin1(kUnits[0]));
    m_unit->setObjectName(idName(6045));
    connect(m_unit, &QPushButton::clicked, this, [this] { setUnit((m_unitIndex + 1) % 4); });
    m_grid->addWidget(new QLabel(tr("Frame guard time")), m_row, 0);
    m_grid->addWidget(edit, m_row, 1);
    m_grid->addWidget(m_unit, m_row++, 2);
}

void SpiPanelBase::setUnit(int index)
{
    m_unitIndex = index & 3;
    if (m_unit)
        m_unit->setText(QString::fromLatin1(kUnits[m_unitIndex]));
}

void SpiPanelBase::updateCycle(QCheckBox *check, const QList<int> &edits)
{
    for (int id : edits) {
        Edit(id)->setEnabled(check->isChecked());
        if (auto *label = findChild<QLabel *>(idName(id) + QStringLiteral("label")))
            label->setEnabled(check->isChecked());
    }
    redraw();
}

void SpiPanelBase::SetExternalClock(bool on) { m_external = on; }

void SpiPanelBase::SetDataValid(int delay)
{
    m_delay = delay;
    redraw();
}

namespace {

void setBit(_PLUGINCFG *cfg, uint16_t bit, bool on)
{
    cfg->wDecoderFlags = on ? uint16_t(cfg->wDecoderFlags | bit) : uint16_t(cfg->wDecoderFlags & ~bit);
}

void storeShown(_PLUGINCFG *cfg, int index)
{
    Spi::kShownLinesField.set(cfg, index);
}

void storeGuard(_PLUGINCFG *cfg, const QLineEdit *edit, int unit)
{
    Spi::kGuardTime.set(cfg, decimal(edit));
    Spi::kGuardUnit.set(cfg, uint32_t(unit));
}

void storeCycle(_PLUGINCFG *cfg, const QLineEdit *write, const QLineEdit *latency, const QLineEdit *read)
{
    Spi::Word(cfg, 2) = Spi::kWriteLengthField.At(decimal(write)) | Spi::kReadLengthField.At(decimal(read));
    Spi::kLatency.set(cfg, decimal(latency));
}

} // namespace

// ---- 4-wire -------------------------------------------------------------------------------

cJxDlgSPI4Wire::cJxDlgSPI4Wire(const _PLUGINCFG *cfg, QWidget *parent) : SpiPanelBase(cfg, parent)
{
    addSpin(6029, tr("Chip Select Channel (CS)"));
    addSpin(6033, tr("Data Channel (SDI)"));
    addSpin(6032, tr("Data Channel (SDO)"));
    addCombo(6024, tr("Chip Select Edge"), csItems());
    addCombo(6023, tr("SDI Edge"), edgeItems());
    addCombo(6022, tr("SDO Edge"), edgeItems());
    addCombo(6040, tr("Show Data Channel"), showItems());
    finish();
}

void cJxDlgSPI4Wire::LoadFromBlock()
{
    const uint16_t o = m_cfg->wDecoderFlags;
    Spin(6029)->setValue(m_cfg->iChannelMap[0]);
    Spin(6033)->setValue(m_cfg->iChannelMap[1]);
    Spin(6032)->setValue(m_cfg->iChannelMap[2]);
    Combo(6024)->setCurrentIndex((o & Spi::kOptCsActiveLow) ? 1 : 0);
    Combo(6023)->setCurrentIndex((o & Spi::kOptDataFalling) ? 1 : 0);
    Combo(6022)->setCurrentIndex((o & Spi::kOptSdoFalling) ? 1 : 0);
    Combo(6040)->setCurrentIndex(std::min(Spi::ShownLines(m_cfg), 2));
    redraw();
}

void cJxDlgSPI4Wire::WriteDefaults()
{
    Combo(6023)->setCurrentIndex(0);
    Combo(6022)->setCurrentIndex(0);
    Combo(6024)->setCurrentIndex(1);
    Combo(6040)->setCurrentIndex(2);
    Spin(6029)->setValue(0);
    Spin(6033)->setValue(2);
    Spin(6032)->setValue(3);
}

void cJxDlgSPI4Wire::SetExternalClock(bool on)
{
    SpiPanelBase::SetExternalClock(on);
    Combo(6022)->setEnabled(!on);
}

void cJxDlgSPI4Wire::StoreToBlock(_PLUGINCFG *cfg)
{
    cfg->iChannelMap[0] = Spin(6029)->value();
    cfg->iChannelMap[1] = Spin(6033)->value();
    cfg->iChannelMap[2] = Spin(6032)->value();
    setBit(cfg, Spi::kOptCsActiveLow, Combo(6024)->currentIndex() == 1);
    setBit(cfg, Spi::kOptDataFalling, Combo(6023)->currentIndex() == 1);
    // With an external clock both lines follow the SDI edge.
    const int sdoEdge = m_external ? Combo(6023)->currentIndex() : Combo(6022)->currentIndex();
    setBit(cfg, Spi::kOptSdoFalling, sdoEdge == 1);
    storeShown(cfg, Combo(6040)->currentIndex());
    setBit(cfg, Spi::kOptCycle, false);
}

void cJxDlgSPI4Wire::redraw()
{
    if (!Combo(6040))
        return;
    m_picture->Set(true, Combo(6024)->currentIndex() == 1, SpiTimingPicture::kTwoLines, Combo(6023)->currentIndex() == 1,
                   Combo(6022)->currentIndex() == 1, m_delay);
}

// ---- 3-wire with chip select --------------------------------------------------------------

cJxDlgSPI3WireSS::cJxDlgSPI3WireSS(const _PLUGINCFG *cfg, QWidget *parent) : SpiPanelBase(cfg, parent)
{
    addSpin(6029, tr("Chip Select Channel (CS)"));
    addSpin(6035, tr("Data Channel (SDA)"));
    addCombo(6022, tr("Chip Select Edge"), csItems());
    addCombo(6021, tr("Data Edge"), edgeItems());
    QCheckBox *cycle = addCheck(6003, tr("SDI(Write)-Latency-SDO(Read)"));
    addEdit(6004, tr("Write Length"));
    addEdit(6005, tr("Latency"));
    addEdit(6006, tr("Read Length"));
    connect(cycle, &QCheckBox::toggled, this, [this, cycle] { updateCycle(cycle, {6004, 6005, 6006}); });
    updateCycle(cycle, {6004, 6005, 6006});
    finish();
}

void cJxDlgSPI3WireSS::LoadFromBlock()
{
    const uint16_t o = m_cfg->wDecoderFlags;
    Spin(6029)->setValue(m_cfg->iChannelMap[0]);
    Spin(6035)->setValue(m_cfg->iChannelMap[1]);
    Combo(6022)->setCurrentIndex((o & Spi::kOptCsActiveLow) ? 1 : 0);
    Combo(6021)->setCurrentIndex((o & Spi::kOptDataFalling) ? 1 : 0);
    Check(6003)->setChecked(o & Spi::kOptCycle);
    Edit(6004)->setText(QString::number(Spi::WriteLength(m_cfg)));
    Edit(6005)->setText(QString::number(Spi::Latency(m_cfg)));
    Edit(6006)->setText(QString::number(Spi::ReadLength(m_cfg)));
    redraw();
}

void cJxDlgSPI3WireSS::WriteDefaults()
{
    Combo(6022)->setCurrentIndex(1);
    Combo(6021)->setCurrentIndex(0);
    Spin(6029)->setValue(0);
    Spin(6035)->setValue(2);
    Edit(6004)->setText(QStringLiteral("8"));
    Edit(6006)->setText(QStringLiteral("8"));
    Edit(6005)->setText(QStringLiteral("2"));
    Check(6003)->setChecked(false);
}

void cJxDlgSPI3WireSS::StoreToBlock(_PLUGINCFG *cfg)
{
    cfg->iChannelMap[0] = Spin(6029)->value();
    cfg->iChannelMap[1] = Spin(6035)->value();
    setBit(cfg, Spi::kOptCsActiveLow, Combo(6022)->currentIndex() == 1);
    setBit(cfg, Spi::kOptDataFalling, Combo(6021)->currentIndex() == 1);
    setBit(cfg, Spi::kOptCycle, Check(6003)->isChecked());
    storeCycle(cfg, Edit(6004), Edit(6005), Edit(6006));
}

void cJxDlgSPI3WireSS::redraw()
{
    if (!Check(6003) || !Combo(6021))
        return;
    m_picture->Set(true, Combo(6022)->currentIndex() == 1,
                   Check(6003)->isChecked() ? SpiTimingPicture::kCycle : SpiTimingPicture::kOneLine,
                   Combo(6021)->currentIndex() == 1, false, m_delay);
}

// ---- 3-wire without chip select -----------------------------------------------------------

cJxDlgSPI3Wire::cJxDlgSPI3Wire(const _PLUGINCFG *cfg, QWidget *parent) : SpiPanelBase(cfg, parent)
{
    addSpin(6033, tr("Data Channel (SDI)"));
    addSpin(6032, tr("Data Channel (SDO)"));
    addCombo(6023, tr("SDI Edge"), edgeItems());
    addCombo(6022, tr("SDO Edge"), edgeItems());
    addCombo(6040, tr("Show Data Channel"), showItems());
    addGuard();
    finish();
}

void cJxDlgSPI3Wire::LoadFromBlock()
{
    const uint16_t o = m_cfg->wDecoderFlags;
    Spin(6033)->setValue(m_cfg->iChannelMap[0]);
    Spin(6032)->setValue(m_cfg->iChannelMap[1]);
    Combo(6023)->setCurrentIndex((o & Spi::kOptDataFalling) ? 1 : 0);
    Combo(6022)->setCurrentIndex((o & Spi::kOptSdoFalling) ? 1 : 0);
    Combo(6040)->setCurrentIndex(std::min(Spi::ShownLines(m_cfg), 2));
    Edit(6037)->setText(QString::number(Spi::kGuardTime.get(m_cfg)));
    setUnit(int(Spi::kGuardUnit.get(m_cfg)));
    redraw();
}

void cJxDlgSPI3Wire::WriteDefaults()
{
    Combo(6023)->setCurrentIndex(0);
    Combo(6022)->setCurrentIndex(0);
    Combo(6040)->setCurrentIndex(2);
    Spin(6033)->setValue(1);
    Spin(6032)->setValue(2);
    Edit(6037)->setText(QStringLiteral("300"));
    setUnit(0);
}

void cJxDlgSPI3Wire::SetExternalClock(bool on)
{
    SpiPanelBase::SetExternalClock(on);
    Combo(6022)->setEnabled(!on);
}

void cJxDlgSPI3Wire::StoreToBlock(_PLUGINCFG *cfg)
{
    cfg->iChannelMap[0] = Spin(6033)->value();
    cfg->iChannelMap[1] = Spin(6032)->value();
    setBit(cfg, Spi::kOptDataFalling, Combo(6023)->currentIndex() == 1);
    const int sdoEdge = m_external ? Combo(6023)->currentIndex() : Combo(6022)->currentIndex();
    setBit(cfg, Spi::kOptSdoFalling, sdoEdge == 1);
    storeShown(cfg, Combo(6040)->currentIndex());
    setBit(cfg, Spi::kOptCycle, false);
    storeGuard(cfg, Edit(6037), m_unitIndex);
}

void cJxDlgSPI3Wire::redraw()
{
    if (!Combo(6040))
        return;
    m_picture->Set(false, false, SpiTimingPicture::kTwoLines, Combo(6023)->currentIndex() == 1,
                   Combo(6022)->currentIndex() == 1, m_delay);
}

// ---- 2-wire -------------------------------------------------------------------------------

cJxDlgSPI2Wire::cJxDlgSPI2Wire(const _PLUGINCFG *cfg, QWidget *parent) : SpiPanelBase(cfg, parent)
{
    addSpin(6029, tr("Data Channel (SDA)"));
    addCombo(6021, tr("Data Edge"), edgeItems());
    QCheckBox *cycle = addCheck(6014, tr("SDI(Write)-Latency-SDO(Read)"));
    addEdit(6018, tr("Write Length"));
    addEdit(6020, tr("Latency"));
    addEdit(6019, tr("Read Length"));
    connect(cycle, &QCheckBox::toggled, this, [this, cycle] { updateCycle(cycle, {6018, 6020, 6019}); });
    updateCycle(cycle, {6018, 6020, 6019});
    addGuard();
    finish();
}

void cJxDlgSPI2Wire::LoadFromBlock()
{
    const uint16_t o = m_cfg->wDecoderFlags;
    Spin(6029)->setValue(m_cfg->iChannelMap[0]);
    Combo(6021)->setCurrentIndex((o & Spi::kOptDataFalling) ? 1 : 0);
    Check(6014)->setChecked(o & Spi::kOptCycle);
    Edit(6018)->setText(QString::number(Spi::WriteLength(m_cfg)));
    Edit(6020)->setText(QString::number(Spi::Latency(m_cfg)));
    Edit(6019)->setText(QString::number(Spi::ReadLength(m_cfg)));
    Edit(6037)->setText(QString::number(Spi::kGuardTime.get(m_cfg)));
    setUnit(int(Spi::kGuardUnit.get(m_cfg)));
    redraw();
}

void cJxDlgSPI2Wire::WriteDefaults()
{
    Combo(6021)->setCurrentIndex(0);
    Spin(6029)->setValue(2);
    Check(6014)->setChecked(false);
    Edit(6018)->setText(QStringLiteral("8"));
    Edit(6019)->setText(QStringLiteral("8"));
    Edit(6020)->setText(QStringLiteral("2"));
    Edit(6037)->setText(QStringLiteral("300"));
    setUnit(0);
}

void cJxDlgSPI2Wire::StoreToBlock(_PLUGINCFG *cfg)
{
    cfg->iChannelMap[0] = Spin(6029)->value();
    setBit(cfg, Spi::kOptDataFalling, Combo(6021)->currentIndex() == 1);
    setBit(cfg, Spi::kOptCycle, Check(6014)->isChecked());
    storeCycle(cfg, Edit(6018), Edit(6020), Edit(6019));
    storeGuard(cfg, Edit(6037), m_unitIndex);
}

void cJxDlgSPI2Wire::redraw()
{
    if (!Check(6014) || !Combo(6021))
        return;
    m_picture->Set(false, false, Check(6014)->isChecked() ? SpiTimingPicture::kCycle : SpiTimingPicture::kOneLine,
                   Combo(6021)->currentIndex() == 1, false, m_delay);
}
