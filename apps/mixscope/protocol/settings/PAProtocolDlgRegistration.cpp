/*
 * Installs a factory that seeks the settings host by dynamic_cast, first on the device host
 * itself, then on its widget; when neither is one, it returns null.
 */
#include "apps/mixscope/protocol/settings/PAProtocolDlgRegistration.h"

#include "apps/mixscope/protocol/device/PADeviceDlgHost.h"
#include "apps/mixscope/protocol/settings/PAProtocolDlgHost.h"
#include "apps/mixscope/protocol/settings/RQT_PAProtocolDlg.h"

#include <QWidget>

void RegisterPAProtocolDlg()
{
    SetPAProtocolDlgFactory([](PADeviceDlgHost &device, QWidget *) -> QDialog * {
        auto *window = dynamic_cast<PAProtocolDlgHost *>(&device);
        if (!window)
            window = dynamic_cast<PAProtocolDlgHost *>(device.Widget());
        return window ? new RQT_PAProtocolDlg(window) : nullptr;
    });
}
