#pragma once
// The interpreter with every command group registered, as the main window registers them at
// start-up.

#include "InterpreterFixture.h"

namespace scopeapp::testing {

class CommandGroupsFixture : public InterpreterFixture
{
protected:
    CommandGroupsFixture()
    {
        RegisterDisplayCommands(interpreter.registry());
        RegisterEvCommands(interpreter.registry());
        RegisterHorizontalCommands(interpreter.registry());
        RegisterMeasurementCommands(interpreter.registry());
        interpreter.installEvJsonExchange();
    }
};

} // namespace scopeapp::testing
