#pragma once
// The texts of a data message's 32-bit objects for the report's "Data Obj(s)(h)" column. The compact
// form is one text, "%08X ; " and the summary; the detail form is a list of lines of which every
// one but the last ends its report line. Power data objects (PDO, APDO) of Source and Sink
// Capabilities, request objects (RDO) read by the type of the PDO they select, and the objects of
// BIST, Battery_Status, Alert, Get_Country_Info, Enter_USB, EPR_Request, EPR_Mode, Source_Info and
// Revision messages.

#include <cstdint>
#include <string>
#include <vector>

// What a report keeps between objects: the PDO types of the last capabilities message.
struct PdObjectState {
    int lastType = 0;     // type of the last PDO formatted
    int types[8] = {};    // types of PDOs 1..8
    int count = 0;        // PDOs stored
    int expected = 0;     // Number of Data Objects of the capabilities message
    bool complete = false;
    bool avs = false;     // the last APDO was an adjustable-voltage one
    bool revision3 = false;
    bool eprPdoNext = false; // EPR_Request: the next object is the copy of the requested PDO

    // A capabilities message begins (types 1 and 4) with its object count.
    void StartCapabilities(int objects)
    {
        if (complete || count == 0) {
            count = 0;
            complete = false;
        }
        expected = objects;
    }
    // An EPR_Request begins: its first object is the request.
    void StartEprRequest() { eprPdoNext = false; }
};

// The lines of object `w` of a data message of type `type`; one line unless `detail`. Vendor
// Defined objects (type 15) give the word alone; types no data message has "%08X ; Reserved".
std::vector<std::string> DescribeObjectLines(uint32_t w, int type, PdObjectState &state, bool detail);
// The compact text.
std::string DescribeObject(uint32_t w, int type, PdObjectState &state);
