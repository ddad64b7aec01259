#include "core/triggers/protocol/kit/OneStateProgram.h"

#include "core/triggers/protocol/kit/RecordView.h"

namespace jx::triggers::kit {

void WriteOneStateProgram(ClauseTrigRecord &record)
{
    RecordView view(record);
    view.SetBits(243, 0, 4, 1);                      // start state 0 (+1), bits 1-3 cleared
    view.SetU8(244, 1);                              // object 0 in state 0
    view.SetBits16(245, 4, 4, 0);                    // no next state
    view.SetU16(245, uint16_t(view.U16(245) | ctl::kTrigger));
    view.SetBits(250, 0, 4, 1);                      // link state 0 (+1)
    view.SetU32(48, 0x80000001u);                    // value slot 0: in use, state 0, object 0
}

} // namespace jx::triggers::kit
