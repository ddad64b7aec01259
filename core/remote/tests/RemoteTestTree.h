#pragma once
// A small command tree for the server's own tests (the programs' trees are tested beside them):
// plain words, a pattern row and a row with a short name.

#include "core/remote/RemoteCommandTree.h"

inline const RemoteCommandRow kTestTree[] = {
    {0, "*IDN?", nullptr, 0, 0, 0x1001},
    {0, "*SYS", nullptr, 0, 0x1, RemoteBranchType},
    {1, "CH\\d+", nullptr, RemoteRowPattern, 0x2, RemoteBranchType},
    {2, "SCALE", nullptr, 0, 0x4, 0x10},
    {1, "MODE", "M", 0, 0x8, 0x20},
    {0, "*FILE", nullptr, 0, 0, RemoteBranchType},
    {1, "LOAD", nullptr, 0, 0x6, 0x1003},
};
inline constexpr int kTestTreeRows = int(sizeof(kTestTree) / sizeof(kTestTree[0]));
