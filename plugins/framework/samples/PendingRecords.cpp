#include "plugins/framework/samples/PendingRecords.h"

namespace {

template <typename T>
bool dropLast(std::deque<T> &list)
{
    if (list.empty())
        return false;
    list.pop_back();
    return true;
}

template <typename T, typename Store>
void moveFront(std::deque<T> &list, Store &store, size_t keep)
{
    while (list.size() > keep) {
        store.Append(list.front());
        list.pop_front();
    }
}

} // namespace

bool PendingRecords::DropLastCode() { return dropLast(m_codes); }
bool PendingRecords::DropLastPosition() { return dropLast(m_positions); }

void PendingRecords::Settle(CodeStore &codes, PositionStore &positions)
{
    moveFront(m_positions, positions, kHeld - 1);
    moveFront(m_codes, codes, kHeld - 1);
}

void PendingRecords::Flush(CodeStore &codes, PositionStore &positions)
{
    moveFront(m_positions, positions, 0);
    moveFront(m_codes, codes, 0);
}
