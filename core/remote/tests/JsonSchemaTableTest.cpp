// Schema names of JSON documents, as the JSON exchange reads them.
#include "core/remote/JsonSchemaTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Id 0 is left out of the table because the tests expect it as the answer for an unknown schema.
const JsonSchemaEntry kSchemas[] = {{1, "Electrical Validation"}, {2, "Power Sequence"}};

// A document with the id and the name that reading it must give; the two are checked separately,
// since a name can be read without being in the table.
struct SchemaCase
{
    const char *name;
    std::string json;
    int id;
    std::string nameRead;
};

class JsonSchemaTableTest : public ::testing::TestWithParam<SchemaCase>
{
};

} // namespace

TEST_P(JsonSchemaTableTest, ReadsTheImportSchema)
{
    JsonSchemaTable table;
    table.setTable(kSchemas, 2);
    char name[JsonSchemaTable::NameBufferSize];
    // Filling the buffer with x first shows that the call writes a terminated name, even when that
    // name is empty.
    std::memset(name, 'x', sizeof name);
    EXPECT_EQ(table.readImportSchema(GetParam().json.c_str(), name), GetParam().id);
    EXPECT_EQ(std::string(name), GetParam().nameRead);
}

// Id 0 comes with two kinds of name. A string at the root that is not in the table is still copied
// out, as with "power sequence"; a number, a nested key, an array root or text that is not JSON
// leaves the name empty. The 300-letter name comes back as 259 letters, leaving room for the
// terminator.
INSTANTIATE_TEST_SUITE_P(
    Documents, JsonSchemaTableTest,
    ::testing::Values(
        SchemaCase{"PowerSequence", R"({"importSchema":"Power Sequence","x":1})", 2, "Power Sequence"},
        SchemaCase{"ElectricalValidation", R"({"a":[1],"importSchema":"Electrical Validation"})", 1, "Electrical Validation"},
        SchemaCase{"NamesComparedExactly", R"({"importSchema":"power sequence"})", 0, "power sequence"},
        SchemaCase{"TheFirstOfRepeatedKeys", R"({"importSchema":"Power Sequence","importSchema":"Electrical Validation"})", 2, "Power Sequence"},
        SchemaCase{"NumberValue", R"({"importSchema":2})", 0, ""},
        SchemaCase{"NestedKey", R"({"a":{"importSchema":"Power Sequence"}})", 0, ""},
        SchemaCase{"NoJson", "importSchema: Power Sequence", 0, ""},
        SchemaCase{"ArrayRoot", R"(["importSchema","Power Sequence"])", 0, ""},
        SchemaCase{"LongNameCutAtTheBuffer", "{\"importSchema\":\"" + std::string(300, 'P') + "\"}", 0, std::string(259, 'P')}),
    [](const ::testing::TestParamInfo<SchemaCase> &info) { return std::string(info.param.name); });

TEST(JsonSchemaTableNamesTest, NamesAndIds)
{
    JsonSchemaTable table;
    // Before setTable the lookups already answer, with "Unknown" and 0.
    EXPECT_EQ(table.nameOf(1), "Unknown");
    EXPECT_EQ(table.idOf("Power Sequence"), 0);
    table.setTable(kSchemas, 2);
    EXPECT_EQ(table.nameOf(2), "Power Sequence");
    EXPECT_EQ(table.nameOf(7), "Unknown");
    EXPECT_EQ(table.idOf("Electrical Validation"), 1);
    // One letter short: a prefix of a known name must not match.
    EXPECT_EQ(table.idOf("Power Sequenc"), 0);
}
