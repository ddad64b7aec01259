#pragma once
// The logger page of the operating-mode dialog: whether the logged data are processed after the
// capture. The split size is kept in the record but not offered.

#include "apps/mixscope/protocol/modes/cPACfgCommon.h"

#include <memory>

namespace Ui {
class cPACfgLog;
}

class cPACfgLog : public cPACfgCommon
{
    Q_OBJECT
public:
    cPACfgLog(uint8_t *block, QWidget *parent = nullptr);
    ~cPACfgLog() override;

public slots:
    void SettingOK() override;
    void SettingDefault() override;

private:
    std::unique_ptr<Ui::cPACfgLog> m_pUi;
};
