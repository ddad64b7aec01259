/*
 * Registers a factory for each of the two panels; the cursor-move factory keeps its own copy of
 * bind and runs it, if set, on each new panel.
 */
#include "apps/mixscope/logicanalyser/toolpanels/ToolPanels.h"

#include "apps/mixscope/logicanalyser/toolpanels/LaCursorMove.h"
#include "apps/mixscope/logicanalyser/toolpanels/LaPopupScrollBar.h"

void RegisterToolPanels(CursorMoveBinder bind)
{
    RegisterThresholdPopupFactory([](QWidget *parent) { return new LaPopupScrollBar(parent); });
    RegisterCursorMoveFactory([bind](QWidget *parent, QWidget *owner) {
        auto *panel = new LaCursorMove(parent);
        if (bind)
            bind(panel, owner);
        return panel;
    });
}
