#pragma once
// The analysers' side of the stacking cable check. The thread connects every stack-capable
// device, puts it into the stack-identity mode with its own identity number, and then polls what
// each device sees on its Clk-In and Trig-In inputs, while the dialog reads the latest record of
// each. At the end the devices go back to the idle mode and their slots are released.

#include "apps/mixscope/stacking/StackCableStatus.h"
#include "core/stacking/StackLinkThread.h"

#include <vector>

class MultiDevHwCtrlThread : public StackLinkThread
{
    Q_OBJECT
public:
    static constexpr uint32_t kStackIdentityMode = 21;
    static constexpr uint32_t kIdleMode = 19;
    static constexpr uint32_t kDemoModel = 403;
    static constexpr int32_t kSetStackIdentity = 4113;
    static constexpr int32_t kStackStatusInfo = 28;

    explicit MultiDevHwCtrlThread(QObject *parent = nullptr);
    ~MultiDevHwCtrlThread() override;

protected:
    void beginCheck(const std::vector<int> &devices) override;
    bool readLink(size_t position, int deviceIndex, StackLinkWords &out) override;
    void endCheck(const std::vector<int> &devices) override;

private:
    std::vector<int32_t> m_slots;   // per position; 32 when no slot was free
};
