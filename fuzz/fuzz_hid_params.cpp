// The HID over I2C parameter file "HIDoverI2C_Params.txt" on any bytes, read as a decode reads it
// (from the file) and as text: the tables stay within their limits (65,536 entries of at most 32
// elements, 256 names of at most 63 characters), every element names an entry of the name table
// or none, and the look-ups find only what was read.
#include "fuzz/FuzzSupport.h"
#include "plugins/dec_hid_i2c/HidI2cParams.h"

using namespace hidi2c;

namespace {

void check(const CustomFormat &f)
{
    if (f.Entries().size() > size_t(kMaxLines) || f.Names().size() > size_t(kMaxNames) ||
        f.Names().size() < size_t(kBuiltInNames))
        std::abort();
    for (const FieldName &n : f.Names())
        if (n.name.size() > size_t(kMaxNameLength))
            std::abort();
    for (const CustomEntry &e : f.Entries()) {
        if (e.elements.size() > size_t(kMaxElements) || e.extension < -1 || e.extension > 0xFF)
            std::abort();
        for (const CustomElement &x : e.elements)
            if (x.name < -1 || x.name >= int32_t(f.Names().size()) || x.size < 0 || x.size > 65536)
                std::abort();
        const CustomEntry *found = f.Find(e.key, -1);
        if (!found || found->key != e.key)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::QuietQt();
    const std::string path = fuzz::ScratchPath(CustomFormat::FileName());
    fuzz::WriteFile(path, data, size);
    CustomFormat fromFile;
    if (!fromFile.ReadFile(path))
        std::abort();
    check(fromFile);
    CustomFormat fromText;
    fromText.ParseText(std::string(reinterpret_cast<const char *>(data), size));
    check(fromText);
    if (fromText.Entries().size() != fromFile.Entries().size())
        std::abort();
    return 0;
}
