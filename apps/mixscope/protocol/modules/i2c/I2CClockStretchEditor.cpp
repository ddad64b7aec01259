#include "apps/mixscope/protocol/modules/i2c/I2CClockStretchEditor.h"

#include "apps/mixscope/protocol/modules/i2c/I2CClockStretchDoor.h"
#include "common/triggers/ClauseTrigRecord.h"
#include "core/seams/ModalDialogs.h"
#include "core/triggers/protocol/i2c/I2C_ClauseStruct.h"
#include "core/triggers/protocol/i2c/cSetClkStretchingDlg.h"

#include <cstring>
#include <memory>

void InstallI2CClockStretchEditor()
{
    SetI2CClockStretchEditor([](I2CClockStretchValues &values, QWidget *parent) {
        auto record = std::make_unique<jx::triggers::ClauseTrigRecord>();
        std::memset(record.get(), 0, sizeof *record);
        I2C_ClauseStruct structure(record.get(), false);
        jx::triggers::ClockStretchSettings &s = structure.ClockStretch();
        s.clockStretchCheck = values.stretchCheck;
        s.timeoutCheck = values.timeoutCheck;
        s.timeoutNs = values.timeoutNs;
        s.violationCheck = values.violationCheck;
        cSetClkStretchingDlg dialog(&structure, cSetClkStretchingDlg::kBusI2C, parent);
        dialog.setWindowTitle(QObject::tr("Clock Stretching Settings"));
        if (modalDialogs().execDialog(dialog) != QDialog::Accepted)
            return false;
        values.stretchCheck = s.clockStretchCheck;
        values.timeoutCheck = s.timeoutCheck;
        values.timeoutNs = s.timeoutNs;
        values.violationCheck = s.violationCheck;
        return true;
    });
}
