/*
 * Builds the PDM Decode settings page and the notice-only Trigger page, and moves the decode
 * choices between widgets and the record. Loading turns stored values into list entries, leaving a
 * list blank when the value has none; storing writes back only lists that have an entry, so the
 * blank ones keep the loaded value. Two radio buttons choose between decimation rate and audio
 * frequency, and the list of the unchosen one is disabled but still stored. Both pages cast the
 * data to EVPDM_Struct unchecked, so they must be handed a PDM record.
 */
#include "apps/scopeapp/ev/pdm/EVPDM_Decode.h"

#include "apps/scopeapp/ev/pdm/EVPDM_Struct.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Takes the text first and the context second, the reverse of QCoreApplication::translate.
QString pdmText(const char *source, const char *context)
{
    return QCoreApplication::translate(context, source);
}

} // namespace

EVPDM_Decode::EVPDM_Decode(VirtualEVStruct *data, QWidget *parent) : EVPromptedDecode(data, parent)
{
    const char *context = "EVPDM_Decode";
    setObjectName(QLatin1String(context));
    resize(643, 200);
    setFont(QFont(QStringLiteral("Arial")));
    setWindowTitle(pdmText("Form", context));
    auto *top = new QVBoxLayout(this);
    addPrompt(top, EVOverwriteRow(this, context));
    auto *audio = new QGroupBox(pdmText("Audio Settings", context), this);
    audio->setObjectName(QStringLiteral("groupBox_2"));
    auto *grid = new QGridLayout(audio);
    grid->setObjectName(QStringLiteral("gridLayout"));
    m_byDecimation = new QRadioButton(pdmText("Decimation Rate:", context), audio);
    m_byDecimation->setObjectName(QStringLiteral("raDecimation"));
    m_byDecimation->setChecked(true);
    m_decimation = new QComboBox(audio);
    m_decimation->setObjectName(QStringLiteral("cbDecimation"));
    // The list index itself is stored as decimationIndex, so the order is part of the record
    // format. LoadFromStruct checks against the 13 entries and must change with the list.
    for (const char *rate : {"x16", "x24", "x32", "x48", "x64", "x96", "x128", "x192", "x256", "x384", "x512",
                             "x1024", "x2048"})
        m_decimation->addItem(QLatin1String(rate));
    m_decimation->setCurrentIndex(4);
    m_byAudio = new QRadioButton(pdmText("Audio Frequency", context), audio);
    m_byAudio->setObjectName(QStringLiteral("raAudioFreq"));
    m_audio = new QComboBox(audio);
    m_audio->setObjectName(QStringLiteral("cbAudioFreq"));
    // Only the whole-kilohertz rates the record's byte and the JSON file hold are offered.
    for (const char *khz : {"8", "16", "24", "32", "48", "96", "192"})
        m_audio->addItem(QLatin1String(khz));
    auto *unit = new QLabel(pdmText("KHz", context), audio);
    unit->setObjectName(QStringLiteral("label"));
    grid->addWidget(m_byDecimation, 0, 0);
    grid->addWidget(m_decimation, 0, 1);
    grid->addWidget(m_byAudio, 1, 0);
    grid->addWidget(m_audio, 1, 1);
    grid->addWidget(unit, 1, 2);
    grid->setColumnStretch(3, 1);
    top->addWidget(audio);
    // The doubled ampersand shows as a single one; a lone one would mark a shortcut key in a group
    // box title.
    auto *stereo = new QGroupBox(pdmText("Mono && Stereo", context), this);
    stereo->setObjectName(QStringLiteral("groupBox"));
    auto *column = new QVBoxLayout(stereo);
    column->setObjectName(QStringLiteral("verticalLayout_2"));
    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    auto *lbMode = new QLabel(pdmText("Mode:", context), stereo);
    lbMode->setObjectName(QStringLiteral("label_2"));
    m_mode = new QComboBox(stereo);
    m_mode->setObjectName(QStringLiteral("cbLRSel"));
    m_mode->setMinimumWidth(150);
    // The position is the stored mode: 0 rise, 1 fall, 2 stereo. Reordering would change the
    // meaning of saved records.
    for (const char *mode : {"Latch On Rise Only", "Latch On Fall Only", "Stereo"})
        m_mode->addItem(pdmText(mode, context));
    row->addWidget(lbMode);
    row->addWidget(m_mode);
    row->addStretch();
    column->addLayout(row);
    top->addWidget(stereo);
    top->addStretch();
    // Binds the on_raDecimation_clicked and on_raAudioFreq_clicked slots through the object names,
    // so it has to come after the radio buttons are created and named.
    QMetaObject::connectSlotsByName(this);
}

// Runs on a user's click only, since setChecked() does not emit clicked. LoadFromStruct and
// SetDefaults therefore set the enabled states themselves.
void EVPDM_Decode::on_raDecimation_clicked(bool)
{
    m_decimation->setEnabled(true);
    m_audio->setEnabled(false);
}

void EVPDM_Decode::on_raAudioFreq_clicked(bool)
{
    m_audio->setEnabled(true);
    m_decimation->setEnabled(false);
}

void EVPDM_Decode::LoadFromStruct(VirtualEVStruct *data)
{
    const EV_PDM_DECODE &d = *static_cast<EVPDM_Struct *>(data)->pDecode;
    m_prompt->hide();
    // The frequency is matched by its text: 48 selects index 4, while 44 has no entry, gives -1
    // and clears the list.
    m_audio->setCurrentIndex(m_audio->findText(QString::number(d.audioFrequency)));
    m_mode->setCurrentIndex(d.mode < 3 ? d.mode : -1);
    m_decimation->setCurrentIndex(d.decimationIndex < 13 ? d.decimationIndex : -1);
    // Checking one radio button unchecks the other, because both share the group box as parent and
    // are auto-exclusive.
    const bool byAudio = d.byAudioFrequency != 0;
    (byAudio ? m_byAudio : m_byDecimation)->setChecked(true);
    m_audio->setEnabled(byAudio);
    m_decimation->setEnabled(!byAudio);
}

void EVPDM_Decode::StoreToStruct(VirtualEVStruct *data)
{
    EV_PDM_DECODE &d = *static_cast<EVPDM_Struct *>(data)->pDecode;
    // A value without an entry stays as loaded.
    if (m_audio->currentIndex() >= 0)
        d.audioFrequency = uint8_t(m_audio->currentText().toUInt());
    // Stored whichever radio button is checked, so switching between the two later brings back the
    // earlier choice.
    if (m_decimation->currentIndex() >= 0)
        d.decimationIndex = uint8_t(m_decimation->currentIndex());
    d.byAudioFrequency = m_byAudio->isChecked() ? 1 : 0;
    if (m_mode->currentIndex() >= 0)
        d.mode = uint8_t(m_mode->currentIndex());
}

void EVPDM_Decode::SetDefaults()
{
    m_byDecimation->setChecked(true);
    m_decimation->setEnabled(true);
    m_audio->setEnabled(false);
    m_mode->setCurrentIndex(2);
    m_audio->setCurrentIndex(m_audio->findText(QStringLiteral("48")));
    m_decimation->setCurrentIndex(4);
}

EVPDM_Trigger::EVPDM_Trigger(VirtualEVStruct *data, QWidget *parent) : VirtualTriggerSettings_EV(data, parent)
{
    const char *context = "EVPDM_Trigger";
    setObjectName(QLatin1String(context));
    resize(643, 200);
    setFont(QFont(QStringLiteral("Arial")));
    setWindowTitle(pdmText("Form", context));
    auto *top = new QVBoxLayout(this);
    top->addWidget(EVOverwriteRow(this, context));
    auto *off = new QLabel(pdmText("Packet Trigger is only for CH1~CH4(Main Device)", context), this);
    off->setObjectName(QStringLiteral("lbTriggerOff"));
    off->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    m_triggerOff = off;
    top->addWidget(off);
    top->addStretch();
}

// The notice shows and the whole page is disabled unless validCodes accepts the two lines.
void EVPDM_Trigger::LoadFromStruct(VirtualEVStruct *data)
{
    const bool seen = validCodes(static_cast<EVPDM_Struct *>(data)->stLines, 2);
    m_triggerOff->setVisible(!seen);
    setEnabled(seen);
}
