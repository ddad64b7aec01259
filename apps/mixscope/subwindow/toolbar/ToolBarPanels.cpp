/*
 * Holds one replaceable factory per panel type and calls it on request, so creating a panel yields
 * null until a factory is registered.
 */
#include "apps/mixscope/subwindow/toolbar/ToolBarPanels.h"

namespace {

ThresholdPopupFactory &ThresholdFactory()
{
    // Built on first use, so registration during another file's static initialisation finds it
    // ready.
    static ThresholdPopupFactory factory;
    return factory;
}

CursorMoveFactory &CursorFactory()
{
    static CursorMoveFactory factory;
    return factory;
}

} // namespace

void RegisterThresholdPopupFactory(ThresholdPopupFactory factory)
{
    ThresholdFactory() = std::move(factory);
}

void RegisterCursorMoveFactory(CursorMoveFactory factory)
{
    CursorFactory() = std::move(factory);
}

ToolBarThresholdPopup *CreateThresholdPopup(QWidget *parent)
{
    return ThresholdFactory() ? ThresholdFactory()(parent) : nullptr;
}

ToolBarCursorMove *CreateCursorMove(QWidget *parent, QWidget *owner)
{
    return CursorFactory() ? CursorFactory()(parent, owner) : nullptr;
}
