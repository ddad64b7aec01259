#include "libs/scopecalc/scopecalc.h"
#include <gtest/gtest.h>
TEST(X, Y) {}
