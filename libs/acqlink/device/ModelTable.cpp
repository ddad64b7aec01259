#include "libs/acqlink/device/ModelTable.h"

#include "libs/acqlink/device/InfoTables.h"

#include <map>

namespace acqlink {

namespace {

struct RowSpec
{
    uint32_t id;
    uint32_t flags;
    uint32_t memory;
    uint8_t capability;
};

// Modes by family as the firmware releases define them: the family's own mode numbers, their
// channel-option variants (+7000) and the family's extended id group.
std::vector<ModeRange> familyModes(int32_t family)
{
    switch (family) {
    case 0: case 5: case 8:
        return {{16, 29}, {100, 299}, {0x1100000, 0x13FFFFF}};
    case 1: case 2: case 6:
        return {{300, 999}, {6000, 6000}, {7300, 7999}, {0x2100000, 0x22FFFFF}};
    case 3: case 7:
        return {{1300, 1999}, {5000, 5000}, {8300, 8999}, {0x3100000, 0x31FFFFF}};
    case 4: case 9:
        return {{19, 22}, {2230, 3099}, {9230, 10099}, {0x4100000, 0x41FFFFF}};
    default:
        return {};
    }
}

// Catalogue name: the product family's name and the model number.
std::string catalogueName(uint32_t id)
{
    const char *family = productFamilyName(id);
    return std::string(family ? family : "Analyzer") + " " + std::to_string(id);
}

std::vector<ModelRow> build(int32_t family, std::initializer_list<RowSpec> specs)
{
    std::vector<ModelRow> rows;
    for (const RowSpec &s : specs)
        rows.push_back(ModelRow{s.id, s.flags, s.memory, s.capability,
                                catalogueName(s.id), familyModes(family), {}});
    return rows;
}

const std::map<int32_t, std::vector<ModelRow>> &tables()
{
    static const std::map<int32_t, std::vector<ModelRow>> t = [] {
        std::map<int32_t, std::vector<ModelRow>> m;
        m[0] = build(0, {{100, 0x04, 0, 0}, {101, 0x07, 0, 0}, {102, 0x07, 0, 0}, {103, 0x04, 0, 0},
                         {111, 0x47, 0, 0}, {110, 0x44, 0, 0}, {112, 0x44, 0, 0}, {120, 0x04, 0, 0},
                         {121, 0x07, 0, 0}, {122, 0x07, 0, 0}, {131, 0x47, 0, 0}, {130, 0x44, 0, 0},
                         {132, 0x44, 0, 0}, {133, 0x44, 0, 0}, {141, 0x47, 0, 0}, {140, 0x44, 0, 0},
                         {142, 0x44, 0, 0}, {143, 0x44, 0, 0}});
        m[1] = build(1, {{200, 0x10, 4096, 0}, {210, 0x10, 4096, 0}, {211, 0x10, 4096, 0}, {220, 0x10, 4096, 0},
                         {221, 0x10, 4096, 0}, {222, 0x10, 4096, 0}, {225, 0x10, 4096, 0}, {226, 0x10, 4096, 0},
                         {227, 0x10, 4096, 0}, {203, 0x10, 4096, 0}});
        m[2] = build(2, {{282, 0x10, 4096, 0}, {280, 0x10, 4096, 0}, {281, 0x10, 4096, 0}, {285, 0x10, 4096, 0},
                         {283, 0x10, 4096, 0}, {284, 0x10, 4096, 0}, {270, 0x10, 4096, 0}, {271, 0x10, 4096, 0},
                         {275, 0x10, 4096, 0}, {276, 0x10, 4096, 0}, {292, 0x20, 4096, 0}, {290, 0x20, 4096, 0},
                         {291, 0x20, 4096, 0}, {295, 0x20, 4096, 0}, {293, 0x20, 4096, 0}, {294, 0x20, 4096, 0},
                         {272, 0x20, 4096, 2}, {273, 0x20, 4096, 2}, {277, 0x20, 4096, 2}, {278, 0x20, 4096, 2}});
        m[3] = build(3, {{300, 0x08, 2, 0}, {301, 0x08, 128, 0}, {302, 0x08, 128, 0}, {305, 0x08, 128, 0},
                         {304, 0x08, 128, 0}, {303, 0x08, 1024, 0}, {311, 0x08, 512, 1}, {312, 0x08, 512, 1},
                         {313, 0x08, 1024, 1}, {320, 0x08, 2, 0}, {321, 0x08, 128, 0}, {322, 0x08, 128, 0},
                         {323, 0x08, 1024, 0}, {331, 0x08, 512, 1}, {332, 0x08, 512, 1}, {333, 0x08, 1024, 1}});
        m[4] = build(4, {{420, 0x40, 256, 0}, {400, 0x40, 256, 1}, {410, 0x40, 256, 1}, {415, 0x40, 256, 1},
                         {421, 0x04, 512, 0}, {401, 0x04, 512, 1}, {411, 0x04, 512, 1}, {416, 0x04, 512, 1},
                         {432, 0x04, 512, 1}, {402, 0x04, 512, 3}, {404, 0x04, 1024, 3}, {403, 0x04, 1024, 3},
                         {443, 0x04, 1024, 3}, {433, 0x04, 1024, 3}, {434, 0x04, 1024, 1}, {406, 0x04, 512, 2},
                         {407, 0x04, 512, 2}, {504, 0x04, 512, 3}, {500, 0x04, 512, 3}, {554, 0x04, 512, 3},
                         {550, 0x04, 512, 3}, {501, 0x04, 512, 1}, {503, 0x04, 512, 1}, {502, 0x04, 512, 1},
                         {551, 0x04, 512, 1}, {552, 0x04, 512, 1}, {553, 0x04, 512, 1}});
        const auto generators = build(6, {{12360, 0x10, 4096, 0}, {12388, 0x10, 4096, 0}, {12438, 0x10, 4096, 0},
                                          {12394, 0x10, 4096, 0}, {12442, 0x10, 4096, 0}, {274538, 0x10, 4096, 0},
                                          {274586, 0x10, 4096, 0}, {12562, 0x20, 4096, 0}, {12584, 0x20, 4096, 0},
                                          {12586, 0x20, 4096, 0}, {274730, 0x20, 4096, 0}, {12296, 0x08, 1024, 0},
                                          {12566, 0x08, 1024, 0}, {12822, 0x08, 1024, 0}, {14614, 0x08, 1024, 0}});
        for (int32_t f : {6, 7, 8}) {
            auto rows = generators;
            for (auto &r : rows)
                r.allowedA = familyModes(f);
            m[f] = rows;
        }
        m[9] = build(9, {{504, 0x04, 512, 1}, {500, 0x04, 512, 1}, {501, 0x04, 512, 1}, {503, 0x04, 512, 1},
                         {502, 0x04, 512, 1}, {550, 0x04, 512, 1}, {554, 0x04, 512, 1}, {551, 0x04, 512, 1},
                         {552, 0x04, 512, 1}, {553, 0x04, 512, 1}});
        return m;
    }();
    return t;
}

} // namespace

const ModelRow *findModel(int32_t family, uint32_t modelId)
{
    auto it = tables().find(family);
    if (it == tables().end())
        return nullptr;
    for (const ModelRow &r : it->second)
        if (r.modelId == modelId)
            return &r;
    return nullptr;
}

const ModelRow *modelRow(int32_t family, int32_t row)
{
    auto it = tables().find(family);
    if (it == tables().end() || row < 0 || static_cast<size_t>(row) >= it->second.size())
        return nullptr;
    return &it->second[static_cast<size_t>(row)];
}

bool modeAllowed(const ModelRow &row, uint32_t m, bool loose)
{
    for (const ModeRange &r : row.allowedA)
        if (m >= r.first && m <= r.last)
            return true;
    if (loose)
        for (const ModeRange &r : row.allowedB)
            if (m >= r.first && m <= r.last)
                return true;
    return false;
}

} // namespace acqlink
