#pragma once
// One entry of the multi-level trigger's row list. The list mirrors the dialog's row layout
// item for item, so a list position is also a layout position; step rows (IF, Next, Then)
// carry a pattern slot and own the widgets of their row.

#include "common/triggers/MultiTrigSeqBlock.h"

class JxPushButton;
class QHBoxLayout;
class QLabel;
class TrStateWidget;

struct SeqRow
{
    int kind = jx::triggers::kSeqEnd;   // SeqRowKind
    int slot = -1;                      // 0-15 for steps, -1 otherwise
    QHBoxLayout *layout = nullptr;
    QLabel *caption = nullptr;
    JxPushButton *pattern = nullptr;
    JxPushButton *add = nullptr;
    JxPushButton *del = nullptr;
    TrStateWidget *editor = nullptr;

    bool IsStep() const { return jx::triggers::IsSeqStep(kind) && slot >= 0; }
};
