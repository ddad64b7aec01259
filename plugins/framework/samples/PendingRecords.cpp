#include "plugins/framework/samples/PendingRecords.h"

void PendingRecords::Flush(CodeStore &codes, PositionStore &positions)
{
    m_positions.MoveFront(positions, 0);
    m_codes.MoveFront(codes, 0);
    Clear();
}
