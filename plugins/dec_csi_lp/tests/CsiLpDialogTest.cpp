#include <gtest/gtest.h>
TEST(CsiLpDialog, Placeholder) {}
