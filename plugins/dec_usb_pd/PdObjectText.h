#pragma once
// The compact texts of a data message's 32-bit objects for the report's "Data Obj(s)(h)" column:
// "%08X ; " and the summary. Power data objects (PDO, APDO) of Source and Sink Capabilities, and
// request objects (RDO) read by the type of the PDO they select.

#include <cstdint>
#include <string>

// What a report keeps between objects: the PDO types of the last capabilities message.
struct PdObjectState {
    int lastType = 0;     // type of the last PDO formatted
    int types[8] = {};    // types of PDOs 1..8
    int count = 0;        // PDOs stored
    int expected = 0;     // Number of Data Objects of the capabilities message
    bool complete = false;
    bool avs = false;     // the last APDO was an adjustable-voltage one
    bool revision3 = false;

    // A capabilities message begins (types 1 and 4) with its object count.
    void StartCapabilities(int objects)
    {
        if (complete || count == 0) {
            count = 0;
            complete = false;
        }
        expected = objects;
    }
};

// The compact text of object `w` of a data message of type `type` (1 Source Capabilities,
// 2 Request, 4 Sink Capabilities; other types give the word alone, "%08X ; Reserved" for types no
// data message has).
std::string DescribeObject(uint32_t w, int type, PdObjectState &state);
