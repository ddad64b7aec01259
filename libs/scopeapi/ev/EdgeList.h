// The digital change list a test builds in PrepareAnalysis and hands to the bus decoder: change
// times in picoseconds and the line states from then on, in the decoder's WFM_LIST form. It is
// the test's analysis input, so deleting it through that base frees both lists first.
#pragma once

#include "libs/scopeapi/ev/VirtualEV.h"
#include "libs/scopecalc/WfmList.h"

struct EdgeList final : public EvAnalysisInput, public WFM_LIST
{
    // Without lists until reset makes them.
    EdgeList() = default;
    ~EdgeList() override;
    EdgeList(const EdgeList &) = delete;
    EdgeList &operator=(const EdgeList &) = delete;

    // Replaces both lists with new empty in-memory lists (no stop flag); the list counts as
    // empty again, so the next change at any time is kept. Width and record size stay.
    void reset();
};
