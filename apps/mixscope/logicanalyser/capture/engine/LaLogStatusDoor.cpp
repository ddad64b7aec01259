/*
 * Keeps the installed dialog factory in a function-local static, built on first use, so a start-up
 * installer can run before this unit's globals exist.
 */
#include "apps/mixscope/logicanalyser/capture/engine/LaLogStatusDoor.h"

namespace {

LaLogStatusFactory &Factory()
{
    static LaLogStatusFactory factory;
    return factory;
}

} // namespace

LaLogStatusFactory SetLaLogStatusFactory(LaLogStatusFactory factory)
{
    LaLogStatusFactory old = std::move(Factory());
    Factory() = std::move(factory);
    return old;
}

std::unique_ptr<LaLogStatusView> CreateLaLogStatus(QWidget *parent)
{
    return Factory() ? Factory()(parent) : nullptr;
}
