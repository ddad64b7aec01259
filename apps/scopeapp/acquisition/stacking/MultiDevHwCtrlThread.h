#pragma once
// The oscilloscopes' side of the stacking cable check: each stacked instrument is told to run its
// link check with its device index as the value (every instrument at once, on the pool), its
// 32-byte link-status block is read over and over, and at the end the check is switched off.

#include "core/stacking/StackLinkThread.h"
#include "libs/scopehw/scopehw.h"

class AcqHardware;

// The link-status block: word 1 ready, word 2 the REF-IN code, word 3 the TRIG-IN code.
using StackLinkStatus = StackLinkWords;

class MultiDevHwCtrlThread : public StackLinkThread
{
    Q_OBJECT
public:
    static constexpr uint32_t kLinkCheck = DsoHwParam::kStackLinkCheck, kLinkStatus = DsoHwParam::kStackLinkStatus;
    static constexpr uint32_t kRefCode = 0x41424344, kTrigCode = 0x45464748;

    MultiDevHwCtrlThread(AcqHardware *hw, QObject *parent);
    ~MultiDevHwCtrlThread() override;

    void AddDevice(int deviceIndex) { addDevice(deviceIndex); }
    bool ReadLinkStatus(int deviceIndex, StackLinkStatus &out) { return readStatusOfDevice(deviceIndex, out); }

protected:
    void beginCheck(const std::vector<int> &devices) override;
    bool readLink(size_t position, int deviceIndex, StackLinkWords &out) override;
    void endCheck(const std::vector<int> &devices) override;

private:
    // Every instrument at once on the pool; returns when all have answered.
    void tellAll(const std::vector<int> &devices, bool end);

    AcqHardware *m_hw;
};
