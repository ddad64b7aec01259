#include <gtest/gtest.h>
TEST(DsiLpDialog, Placeholder) {}
