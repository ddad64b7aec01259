#pragma once
// What the SMBus family's dialog tests (SMBus, PMBus) share: a zeroed record, the family's
// record and block read back by its Python reader, a condition's editor, a dialog's channels,
// its clock-stretching settings as the clock-stretching dialog would leave them, that dialog
// answered as a user would, and the dialog's and editor's grabs.
#include "common/triggers/I2CFamilyRecord.h"
#include "core/triggers/protocol/i2c/cSetClkStretchingDlg.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/python/TriggerBlockReader.h"
#include "ui_cSetClkStretchingDlg.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

namespace smbusfamilytest {

using Fields = std::map<std::string, unsigned long long>;

inline jx::triggers::ClauseTrigRecord ZeroRecord(uint64_t rate = 200000000)
{
    return jxtest::ZeroTriggerRecord(rate);
}

// The fields the reader (a path from the source tree) gives for the record and block.
inline Fields ReadBlock(const char *reader, const jx::triggers::ClauseTrigRecord &record, const uint8_t *block,
                        int length, std::string &error)
{
    return jxtest::ReadTriggerBlock<unsigned long long>(reader, record, block, length, error);
}

template <typename Dialog>
auto *Editor(Dialog &d, int n)
{
    return d.ClauseStruct()->Condition(n)->EditorWidget();
}

// "Clock Stretching" ticked and the settings as the clock-stretching dialog would leave them.
template <typename Dialog>
void SetStretch(Dialog &d, bool stretch, bool timeout, bool violation, uint32_t ns)
{
    d.ckClkStretching->setChecked(true);
    d.on_ckClkStretching_clicked(true);
    jx::triggers::ClockStretchSettings &s = d.ClauseStruct()->m_ClockStretch;
    s.clockStretchCheck = stretch;
    s.timeoutCheck = timeout;
    s.violationCheck = violation;
    s.timeoutNs = ns;
}

// The dialog's clock (SCL, PMBCLK) and data (SDA, PMBDAT) channels.
template <typename Dialog>
void SetChannels(Dialog &d, int clock, int data)
{
    d.SclPicker()->setValue(clock);
    d.SdaPicker()->setValue(data);
}

// The next clock-stretching dialog, which must be of bus kind `kind` under its own title,
// answered: "Clock Stretching" ticked when `stretch` says so, the timeout checked at 1000 ns,
// violations checked, OK.
inline void AnswerStretchDialog(ScriptedModalDialogs &modal, int kind, bool stretch)
{
    modal.actOnNextDialog([kind, stretch](QDialog &dialog) {
        auto *settings = dynamic_cast<cSetClkStretchingDlg *>(&dialog);
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(settings->BusKind(), kind);
        EXPECT_EQ(dialog.windowTitle(), "Clock Stretching Settings");
        if (stretch)
            settings->Form()->ckTrigClkStretching->setChecked(true);
        settings->Form()->ckTrigTimeout->click();
        settings->Form()->leTimeout->setText("1000");
        settings->Form()->ckViolation->setChecked(true);
        settings->findChild<QPushButton *>("bnOK")->click();
    });
}

// The dialog grabbed as `dialogName`, then its first condition's editor shown and grabbed as
// `editorName`.
template <typename Dialog>
void GrabDialogAndEditor(Dialog &d, const char *dialogName, const char *editorName)
{
    jxtest::SaveWidgetGrab(d, dialogName);
    Editor(d, 0)->show();
    jxtest::SaveWidgetGrab(*Editor(d, 0), editorName);
}

} // namespace smbusfamilytest
