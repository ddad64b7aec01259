#include "plugins/framework/samples/PendingRecords.h"

void PendingRecords::Flush(CodeStore &codes, PositionStore &positions)
{
    m_positions.GiveAll();
    m_positions.HandOver(positions);
    m_codes.GiveAll();
    m_codes.HandOver(codes);
    Clear();
}

void PendingRecords::Withdraw(CodeStore &codes, PositionStore &positions)
{
    m_positions.HandOver(positions);
    m_codes.HandOver(codes);
    Clear();
}
