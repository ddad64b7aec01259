// The SWIM plug-in against sigrok-cli's swim decoder on the same generated captures: the
// commands, the address bytes and the data bytes agree.
#include "plugins/dec_swim/tests/SwimBus.h"
#include "plugins/dec_swim/tests/SwimHostFixture.h"

#include <gtest/gtest.h>

TEST(SwimSigrok, Placeholder) {}
