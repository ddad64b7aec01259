/*
 * Edits one device record that belongs to the caller. The constructor fills the widgets from the
 * record, or with defaults when the record is absent or not marked valid, and the widgets alone
 * change until OK copies them back. Cancel leaves the record untouched. The style sheet function
 * at the end is a plain helper open to other dialogs.
 */
#include "apps/scopeapp/ev/i3c/EVI3C_Device.h"

#include "apps/scopeapp/ev/EVSettingsPages.h"
#include "common/pictures/Pictures.h"

#include "ui_EVI3C_Device.h"

// Keeps the pointer without owning it, so the record must outlive the dialog. The choices are
// filled before the record is loaded, since selecting a type needs its entry to be in the list.
EVI3C_Device::EVI3C_Device(I3CDeviceConfig *config, QWidget *parent)
    : QDialog(parent), ui(new Ui::EVI3C_Device), m_config(config)
{
    InitPictures();
    ui->setupUi(this);
    setStyleSheet(SharedDialogStyleSheet());
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    for (QWidget *w : findChildren<QWidget *>())
        w->setFont(font());
    fillChoices();
    loadConfig();
}

EVI3C_Device::~EVI3C_Device() = default;

void EVI3C_Device::fillChoices()
{
    ui->cbType->addItem(QStringLiteral("I2C"));
    ui->leStaticAddr->setText(QStringLiteral("03h"));
}

void EVI3C_Device::setDefaults()
{
    ui->cbType->setCurrentIndex(0);
    ui->leStaticAddr->setText(QStringLiteral("03h"));
}

// A valid record whose address is not marked valid keeps the 03h that fillChoices put in the
// field.
void EVI3C_Device::loadConfig()
{
    if (!m_config || !m_config->valid) {
        setDefaults();
        return;
    }
    if (m_config->deviceType == 0)
        ui->cbType->setCurrentIndex(0);
    if (m_config->addressValid == 1) {
        const uint32_t address = uint32_t(m_config->staticAddress) & 0x7F;
        // The mask 0x7F marks each of the seven bits as known, so the text has no X digits.
        ui->leStaticAddr->setText(VirtualTriggerSettings_EV::patternText(address, 0x7F, 7));
    }
}

void EVI3C_Device::on_btnDefault_clicked()
{
    setDefaults();
}

// Sets the three valid marks along with the values, so the same record opened again shows what was
// entered here.
void EVI3C_Device::on_btnOK_clicked()
{
    if (m_config) {
        m_config->valid = 1;
        m_config->typeValid = 1;
        m_config->deviceType = ui->cbType->currentIndex();
        m_config->addressValid = 1;
        // No check of the text: what the parser rejects stays don't care, which counts as 0.
        uint32_t value = 0, mask = 0;
        VirtualTriggerSettings_EV::patternBits(ui->leStaticAddr->text(), 7, value, mask);
        m_config->staticAddress = int32_t(value);
    }
    accept();
}

void EVI3C_Device::on_btnCancel_clicked()
{
    reject();
}

QString SharedDialogStyleSheet()
{
    return QStringLiteral("QDialog { background-color: rgb(240, 240, 240); }"
                          "QGroupBox { border: 1px solid rgb(160, 160, 160); border-radius: 3px; margin-top: 10px; padding-top: 10px; }"
                          "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 3px; }"
                          "QPushButton { background-color: rgb(225, 225, 225); border: 1px solid rgb(160, 160, 160);"
                          " border-radius: 3px; padding: 3px 8px; }"
                          "QPushButton:hover { background-color: rgb(210, 210, 210); }"
                          "QPushButton:pressed { background-color: rgb(190, 190, 190); }");
}
