#include <gtest/gtest.h>
TEST(MmcDialogPlaceholder, Builds) { SUCCEED(); }
