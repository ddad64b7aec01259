#include "core/triggers/clause/dialog/AdvTrigSetting.h"

#include "ui_AdvTrigSetting.h"

#include "common/text/WholePart.h"
#include "core/settings/EnvSettingsFile.h"
#include "core/settings/SystemConfig.h"
#include "common/pictures/Pictures.h"

#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <utility>

namespace {

const char *const kUnitNames[] = {"ps", "ns", "us", "ms", "s"};

// The keys in the order they are read and written. The minimum timer value is kept under
// "AdvTrig_TimeMax" and the maximum under "AdvTrig_TimeMin", as files of earlier versions have them.
const QString kTimeMinKey = QStringLiteral("AdvTrig_TimeMin");
const QString kTimeMaxKey = QStringLiteral("AdvTrig_TimeMax");
const QString kTimeStepKey = QStringLiteral("AdvTrig_TimeStep");
const QString kCountMinKey = QStringLiteral("AdvTrig_CountMin");
const QString kCountMaxKey = QStringLiteral("AdvTrig_CountMax");
const QString kFlagKey = QStringLiteral("AdvTrig_Flag");
const QString kTimeRandKey = QStringLiteral("AdvTrig_TimeRandCount");
const QString kCounterRandKey = QStringLiteral("AdvTrig_PCRandCount");

double LeadingNumber(const QString &text)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    const QByteArray bytes = text.toLocal8Bit();
    return strtod_l(bytes.constData(), nullptr, cLocale);
}

// The settings file prepared for use; false when there is no document folder or no usable file.
bool OpenSettings(EnvSettingsFile &file)
{
    const QString path = AdvTrigSetting::SettingsPath();
    return !path.isEmpty() && file.preparePath(path, 0) == 0;
}

// The value in the largest unit (up to s) that divides it, and that unit.
std::pair<int64_t, int> InLargestUnit(int64_t value)
{
    uint64_t shown = uint64_t(value);
    int unit = 1;
    while (shown >= 1000 && shown % 1000 == 0 && unit < 4) {
        shown /= 1000;
        ++unit;
    }
    return {int64_t(shown), unit};
}

} // namespace

AdvTrigSetting::AdvTrigSetting(QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::AdvTrigSetting>())
{
    InitPictures();
    m_ui->setupUi(this);
    m_settings = LoadSettings();
    ShowSettings();
}

AdvTrigSetting::~AdvTrigSetting() = default;

QString AdvTrigSetting::SettingsPath()
{
    const QString folder = resolveDocumentFolder();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/Mirel/ZUV/UserEnv_PA.kzr");
}

AdvTrigSettings AdvTrigSetting::LoadSettings()
{
    AdvTrigSettings settings;
    EnvSettingsFile file;
    if (!OpenSettings(file))
        return settings;
    int64_t value = 0;
    file.readInt64(kTimeMinKey, settings.timeMax, 0);
    file.readInt64(kTimeMaxKey, settings.timeMin, 0);
    file.readInt64(kTimeStepKey, settings.timeStep, 0);
    int32_t *const counts[] = {&settings.countMin, &settings.countMax, &settings.advFlags, &settings.timeRandCount,
                               &settings.counterRandCount};
    const QString *const keys[] = {&kCountMinKey, &kCountMaxKey, &kFlagKey, &kTimeRandKey, &kCounterRandKey};
    for (int i = 0; i < 5; ++i) {
        value = 0;
        file.readInt64(*keys[i], value, 0);
        *counts[i] = int32_t(uint32_t(uint64_t(value) & 0xFFFFFFFFu));
    }
    return settings;
}

void AdvTrigSetting::ShowSettings()
{
    m_ui->gbAdjTimer->setChecked(m_settings.advFlags & 0x01);
    m_ui->gbAdjCounter->setChecked(m_settings.advFlags & 0x02);
    m_ui->ckRandomTime->setChecked(m_settings.advFlags & 0x04);
    m_ui->ckRandCounter->setChecked(m_settings.advFlags & 0x08);
    m_ui->ckManualStop->setChecked(m_settings.advFlags & 0x10);

    m_ui->spMinCounter->setRange(1, 30000);
    m_ui->spMaxCounter->setRange(1, 30000);
    m_ui->spTimeRandCount->setRange(0, 1000000);
    m_ui->spCounterRandCount->setRange(0, 1000000);
    m_ui->spMinCounter->setValue(m_settings.countMin);
    m_ui->spMaxCounter->setValue(m_settings.countMax);
    m_ui->spTimeRandCount->setValue(m_settings.timeRandCount);
    m_ui->spCounterRandCount->setValue(m_settings.counterRandCount);

    QLineEdit *const edits[] = {m_ui->edMinTime, m_ui->edMaxTime, m_ui->edTimeStep};
    const int64_t values[] = {m_settings.timeMin, m_settings.timeMax, m_settings.timeStep};
    for (int i = 0; i < 3; ++i) {
        const std::pair<int64_t, int> shown = InLargestUnit(values[i]);
        edits[i]->setText(QString::number(shown.first));
        m_iUnits[i] = shown.second;
    }
    UpdateControls();
}

void AdvTrigSetting::UpdateControls()
{
    QPushButton *const buttons[] = {m_ui->bnMinTimeUnit, m_ui->bnMaxTimeUnit, m_ui->bnTimeStepUnit};
    for (int i = 0; i < 3; ++i)
        buttons[i]->setText(QString::fromLatin1(kUnitNames[m_iUnits[i]]));
    const bool randomTime = m_ui->ckRandomTime->isChecked();
    const bool randomCounter = m_ui->ckRandCounter->isChecked();
    m_ui->lbTimeRand->setEnabled(randomTime);
    m_ui->spTimeRandCount->setEnabled(randomTime);
    m_ui->lbCounterRand->setEnabled(randomCounter);
    m_ui->spCounterRandCount->setEnabled(randomCounter);
}

void AdvTrigSetting::SaveSettings()
{
    EnvSettingsFile file;
    if (!OpenSettings(file))
        return;
    file.writeInt64(kTimeMinKey, m_settings.timeMax);
    file.writeInt64(kTimeMaxKey, m_settings.timeMin);
    file.writeInt64(kTimeStepKey, m_settings.timeStep);
    file.writeInt64(kCountMinKey, m_settings.countMin);
    file.writeInt64(kCountMaxKey, m_settings.countMax);
    file.writeInt64(kFlagKey, m_settings.advFlags);
    file.writeInt64(kTimeRandKey, m_settings.timeRandCount);
    file.writeInt64(kCounterRandKey, m_settings.counterRandCount);
}

int64_t AdvTrigSetting::TimeFromText(const QString &text, int unit)
{
    double value = LeadingNumber(text);
    for (int step = 1; step < unit; ++step)
        value *= 1000.0;
    return WholePart64(value);
}

void AdvTrigSetting::NextUnit(int edit)
{
    m_iUnits[edit] = m_iUnits[edit] >= 4 ? 1 : m_iUnits[edit] + 1;
    UpdateControls();
}

void AdvTrigSetting::on_bnMinTimeUnit_clicked() { NextUnit(0); }
void AdvTrigSetting::on_bnMaxTimeUnit_clicked() { NextUnit(1); }
void AdvTrigSetting::on_bnTimeStepUnit_clicked() { NextUnit(2); }

void AdvTrigSetting::on_bnOK_clicked()
{
    AdvTrigSettings &s = m_settings;
    s.advFlags = (m_ui->gbAdjTimer->isChecked() ? 0x01 : 0) | (m_ui->gbAdjCounter->isChecked() ? 0x02 : 0)
                 | (m_ui->ckRandomTime->isChecked() ? 0x04 : 0) | (m_ui->ckRandCounter->isChecked() ? 0x08 : 0)
                 | (m_ui->ckManualStop->isChecked() ? 0x10 : 0);
    s.countMin = m_ui->spMinCounter->value();
    s.countMax = m_ui->spMaxCounter->value();
    s.timeRandCount = m_ui->spTimeRandCount->value();
    s.counterRandCount = m_ui->spCounterRandCount->value();
    s.timeMin = TimeFromText(m_ui->edMinTime->text(), m_iUnits[0]);
    s.timeMax = TimeFromText(m_ui->edMaxTime->text(), m_iUnits[1]);
    s.timeStep = TimeFromText(m_ui->edTimeStep->text(), m_iUnits[2]);
    if (s.timeMin > s.timeMax)
        std::swap(s.timeMin, s.timeMax);
    if (s.countMin > s.countMax)
        std::swap(s.countMin, s.countMax);
    s.timeMax = std::max<int64_t>(s.timeMax, 5);
    s.timeStep = std::max<int64_t>(s.timeStep, 5);
    SaveSettings();
    accept();
}

void AdvTrigSetting::on_bnCancel_clicked()
{
    reject();
}

void AdvTrigSetting::on_ckRandomTime_clicked() { UpdateControls(); }
void AdvTrigSetting::on_ckRandCounter_clicked() { UpdateControls(); }
