/*
 * Loads libusbport.so by name at run time, resolves its entry points into a table and passes
 * device calls on to it, reporting failure when the library or the entry a call needs is missing.
 * Successful transfers stamp a clock from which the idle time is measured. FPGA images come from a
 * file on disk or from the packed store, and are not sent again while the remembered checksum and
 * length for that device still match. A register read is one bulk write followed by bulk reads,
 * held together by a recursive mutex; a register write is a single bulk block. Devices are
 * addressed by index, and GetDeviceCount has to run before the image cache has entries for them.
 */
#include "libs/scopehw/core/cUSB3.h"

#include "libs/usbport/usbport.h"
#include "platform/os/ModuleFolder.h"
#include "platform/usb/UsbClock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace scopehw {

// The entry points as usbport declares them; the ones it does not export stay empty.
struct cUSB3::Entries
{
    // Taking the type from the header's own declaration means a changed signature in usbport.h
    // shows up at compile time where the slot is called.
    decltype(&::InitUSBMng) InitUSBMng = nullptr;
    decltype(&::CloseUSBMng) CloseUSBMng = nullptr;
    decltype(&::GetProcessIDCnt) GetProcessIDCnt = nullptr;
    decltype(&::GetDeviceInfo) GetDeviceInfo = nullptr;
    decltype(&::RegProductID) RegProductID = nullptr;
    decltype(&::GetDeviceCnt) GetDeviceCnt = nullptr;
    decltype(&::ConnectDev) ConnectDev = nullptr;
    decltype(&::GetUSBType) GetUSBType = nullptr;
    // This slot and GetSN are typed by hand, so the compiler does not check them against a
    // declaration; a wrong signature here would only show at run time.
    uint32_t (*GetModelID)(uint32_t) = nullptr;
    bool (*GetSN)(uint32_t, void *) = nullptr;
    decltype(&::GetTestCode) GetTestCode = nullptr;
    decltype(&::LoadFpgaFw) LoadFpgaFw = nullptr;
    decltype(&::WriteCmd) WriteCmd = nullptr;
    decltype(&::WriteData) WriteData = nullptr;
    decltype(&::ReadData) ReadData = nullptr;
    decltype(&::IsConnect) IsConnect = nullptr;
    decltype(&::ReadEeprom) ReadEeprom = nullptr;
    decltype(&::WriteEeprom) WriteEeprom = nullptr;
    decltype(&::RW_TCA) RW_TCA = nullptr;
};

namespace {
constexpr uint32_t kRegisterReadTag = 0x57423275u;
constexpr uint32_t kRegisterWriteTag = 0x57421206u;
// Counted from the request and looked at only when a read brings nothing, so a reply that keeps
// arriving may take longer than this.
constexpr uint64_t kRegisterReadGiveUpMs = 5000;

QString defaultFolder()
{
    // Only the address matters: it lies inside the module this code is linked into, which lets
    // that module be told apart from the host program.
    static const int here = 0;
    return ModuleFolderOf(&here);
}

// Beside the module first, then the current folder.
QString locate(const QString &folder, const QString &name)
{
    const QString beside = QDir(folder).filePath(name);
    if (!folder.isEmpty() && QFileInfo::exists(beside))
        return beside;
    // Returned without checking that the file exists; for the library, a miss shows when the load
    // fails.
    return QDir::current().absoluteFilePath(name);
}

// Stores null for a symbol the library lacks and counts the others, so count ends as the number of
// usable entries. The cast is unchecked: F must match the real signature behind name.
template <typename F> void resolve(QLibrary &lib, const char *name, F &slot, int &count)
{
    slot = reinterpret_cast<F>(lib.resolve(name));
    count += slot != nullptr;
}
} // namespace

cUSB3::cUSB3(uint32_t productId, const QString &folder) : e_(new Entries)
{
    // Starts the idle clock at the present; from its initial 0, the first msSinceTransfer would
    // report the clock's whole reading as idle time.
    lastTransferMs_ = jxusb::nowMs();
    const QString where = folder.isEmpty() ? defaultFolder() : folder;
    handle_.setFileName(locate(where, QStringLiteral("libusbport.so")));
    if (handle_.load()) {
        Entries &e = *e_;
        resolve(handle_, "InitUSBMng", e.InitUSBMng, resolved_);
        resolve(handle_, "CloseUSBMng", e.CloseUSBMng, resolved_);
        resolve(handle_, "GetProcessIDCnt", e.GetProcessIDCnt, resolved_);
        resolve(handle_, "GetDeviceInfo", e.GetDeviceInfo, resolved_);
        resolve(handle_, "RegProductID", e.RegProductID, resolved_);
        resolve(handle_, "GetDeviceCnt", e.GetDeviceCnt, resolved_);
        resolve(handle_, "ConnectDev", e.ConnectDev, resolved_);
        resolve(handle_, "GetUSBType", e.GetUSBType, resolved_);
        resolve(handle_, "GetModelID", e.GetModelID, resolved_);
        resolve(handle_, "GetSN", e.GetSN, resolved_);
        resolve(handle_, "GetTestCode", e.GetTestCode, resolved_);
        resolve(handle_, "LoadFpgaFw", e.LoadFpgaFw, resolved_);
        resolve(handle_, "WriteCmd", e.WriteCmd, resolved_);
        resolve(handle_, "WriteData", e.WriteData, resolved_);
        resolve(handle_, "ReadData", e.ReadData, resolved_);
        resolve(handle_, "IsConnect", e.IsConnect, resolved_);
        resolve(handle_, "ReadEeprom", e.ReadEeprom, resolved_);
        resolve(handle_, "WriteEeprom", e.WriteEeprom, resolved_);
        resolve(handle_, "RW_TCA", e.RW_TCA, resolved_);
        // Both calls go through the table, so they wait until it is filled; the manager is
        // initialised before the product id is registered with it.
        if (e.InitUSBMng)
            e.InitUSBMng();
        if (e.RegProductID)
            e.RegProductID(productId);
    } else {
        (void)handle_.errorString();   // no message: every operation reports failure instead
    }
    // Built whether or not the library loaded, because cabStore() dereferences it without a check.
    store_.reset(new CabImageStore(locate(where, QStringLiteral("ZD5TFwPack.bin"))));
}

cUSB3::~cUSB3()
{
    // Done in the destructor body, while the entry table and the library handle still exist; the
    // members go only afterwards.
    if (isLoaded() && e_->CloseUSBMng)
        e_->CloseUSBMng();
}

void cUSB3::touch()
{
    lastTransferMs_ = jxusb::nowMs();
}

uint64_t cUSB3::msSinceTransfer() const
{
    if (exchanges_.load() > 0)
        return 0;
    const uint64_t now = jxusb::nowMs();
    const uint64_t last = lastTransferMs_.load();
    // last is read after now, so a transfer finishing on another thread in between can make it the
    // later of the two. The unsigned difference would then wrap to an enormous idle time; 0 is
    // returned instead.
    return now > last ? now - last : 0;
}

// The lock is taken in the initialiser list, before the count rises, so a thread still waiting for
// the mutex is not counted as an open exchange.
cUSB3::Exchange::Exchange(cUSB3 &usb) : usb_(usb), lock_(usb.exchange_)
{
    usb_.exchanges_.fetch_add(1);
}

cUSB3::Exchange::~Exchange()
{
    // Runs before lock_ is destroyed, so the count drops while the mutex is still held.
    usb_.exchanges_.fetch_sub(1);
}

int cUSB3::GetDeviceCount()
{
    if (!isLoaded() || !e_->GetDeviceCnt)
        return 0;
    const int n = e_->GetDeviceCnt();
    if (n != 0)
        touch();
    // A negative count is handed to the caller as it is; this test keeps it from being cast to a
    // huge size_t.
    if (n > 0) {
        fpgaChecksum_.insert(fpgaChecksum_.end(), static_cast<size_t>(n), 0u);
        fpgaLength_.insert(fpgaLength_.end(), static_cast<size_t>(n), 0u);
    }
    return n;
}

bool cUSB3::OpenDevice(uint32_t index)
{
    if (!isLoaded() || !e_->ConnectDev)
        return false;
    // Forgetting the sum before connecting makes the next LoadFpgaImage miss its cache and upload
    // again, even without force. Only an image whose own sum is 0 could still match.
    if (index < fpgaChecksum_.size())
        fpgaChecksum_[index] = 0;
    const bool ok = e_->ConnectDev(index, 1);
    if (ok)
        touch();
    return ok;
}

bool cUSB3::CloseDevice(uint32_t index)
{
    if (!isLoaded() || !e_->ConnectDev)
        return false;
    const bool ok = e_->ConnectDev(index, 0);
    if (ok)
        touch();
    return ok;
}

void cUSB3::ClearFpgaCache(uint32_t index)
{
    // A length of 0 cannot match a real image, so the next LoadFpgaImage uploads whatever the
    // stored checksum says. An index without a cache entry is ignored.
    if (index < fpgaLength_.size())
        fpgaLength_[index] = 0;
}

uint64_t cUSB3::GetModelId(uint32_t index)
{
    if (!isLoaded())
        return 0;
    // GetTestCode is preferred whenever it exists, and its answer is final: a 0 from it does not
    // lead to a try with GetModelID.
    if (e_->GetTestCode)
        return e_->GetTestCode(index, 24, nullptr);
    if (e_->GetModelID)
        return e_->GetModelID(index);
    return 0;
}

bool cUSB3::GetSerialNumber(uint32_t index, QString &text)
{
    text.clear();
    if (!isLoaded())
        return false;
    // Zeroed and one byte longer than the 32 characters taken below, so a shorter serial ends at
    // its terminator and a full one is cut at 32.
    char buffer[33] = {};
    bool ok = false;
    if (e_->GetTestCode)
        ok = e_->GetTestCode(index, 25, buffer) != 0;
    else if (e_->GetSN)
        ok = e_->GetSN(index, buffer);
    if (ok)
        text = QString::fromLatin1(buffer, static_cast<int>(strnlen(buffer, 32)));
    return ok;
}

uint32_t cUSB3::GetUsbType(uint32_t index)
{
    return isLoaded() && e_->GetUSBType ? e_->GetUSBType(index) : 0;
}

bool cUSB3::WriteCommand(uint32_t index, uint32_t command, uint32_t parameter)
{
    if (!isLoaded() || !e_->WriteCmd)
        return false;
    const bool ok = e_->WriteCmd(index, command, parameter);
    if (ok)
        touch();
    return ok;
}

// Takes no lock itself. A caller that expects a reply must hold an Exchange across this call and
// the matching ReadData, as ReadRegisters does.
bool cUSB3::WriteData(uint32_t index, const void *buffer, uint32_t length)
{
    if (!isLoaded() || !e_->WriteData)
        return false;
    const bool ok = e_->WriteData(index, buffer, length);
    if (ok)
        touch();
    return ok;
}

// length goes in as the room in buffer and comes back as the number of bytes received, which may
// be fewer; callers need to loop if they want a full block.
bool cUSB3::ReadData(uint32_t index, void *buffer, uint32_t &length)
{
    if (!isLoaded() || !e_->ReadData) {
        length = 0;
        return false;
    }
    const bool ok = e_->ReadData(index, buffer, &length);
    if (ok)
        touch();
    return ok;
}

bool cUSB3::ControlTransfer(uint32_t index, uint8_t *buffer, int32_t length, uint8_t channel, uint8_t address, bool write)
{
    if (!isLoaded() || !e_->RW_TCA)
        return false;
    const bool ok = e_->RW_TCA(index, buffer, length, channel, address, write ? 1 : 0);
    if (ok)
        touch();
    return ok;
}

// Reads in chunks of at most 256 bytes: 600 bytes go as 256, 256 and 88. With enable false no
// request is sent and a positive length ends in failure. When a later chunk fails, the earlier
// ones stay in buffer.
bool cUSB3::ReadEepromBlock(uint32_t index, uint32_t address, uint8_t *buffer, int32_t length, bool enable)
{
    if (!isLoaded() || !e_->ReadEeprom)
        return false;
    jxusb::sleepMs(2500);   // the store needs this after a configuration load
    if (length <= 0)
        return true;
    static const char kEepNg[6] = {'E', 'E', 'P', ' ', 'N', 'G'};
    auto readOnce = [&](uint32_t at, uint8_t *to, uint32_t n) {
        if (!enable)
            return false;
        const bool ok = e_->ReadEeprom(index, at << 16, to, n);
        if (ok)
            touch();
        // The device can answer with a successful transfer that carries this marker instead of
        // data. A chunk shorter than 6 bytes cannot hold it, so there the transfer result decides
        // alone.
        return ok && !(n >= 6 && std::memcmp(to, kEepNg, 6) == 0);
    };
    while (length > 0) {
        const uint32_t n = static_cast<uint32_t>(std::min<int32_t>(length, 256));
        bool read = readOnce(address, buffer, n);
        // Up to four tries for a chunk: the first and three retries. The pause follows a failed
        // retry, so the first retry comes at once.
        for (int retry = 0; retry < 3 && !read; ++retry) {
            read = readOnce(address, buffer, n);
            if (!read)
                jxusb::sleepMs(10);
        }
        // A chunk that only ever answered "EEP NG" holds no data: it fails like a silent one.
        if (!read)
            return false;
        address += n;
        buffer += n;
        length -= static_cast<int32_t>(n);
    }
    return true;
}

// Adds the 32-bit words in host byte order to a fixed seed, wrapping on overflow. Words 1 and 2
// give 0xAA55AA55 + 3 = 0xAA55AA58. Up to three bytes after the last whole word are left out,
// which is one reason the cache compares the length too.
uint32_t cUSB3::FpgaImageChecksum(const uint8_t *data, uint32_t length)
{
    uint32_t sum = 0xAA55AA55u;
    for (uint32_t i = 0; i + 4 <= length; i += 4) {
        uint32_t w;
        std::memcpy(&w, data + i, 4);
        sum += w;
    }
    return sum;
}

bool cUSB3::LoadFpgaImage(uint32_t index, const uint8_t *data, uint32_t length, bool force, bool &reloaded)
{
    if (!isLoaded() || !e_->LoadFpgaFw)
        return false;
    const uint32_t sum = FpgaImageChecksum(data, length);
    // A hit needs an entry for this index, no force, and both sum and length equal; then nothing
    // is sent. An index beyond the cache always uploads.
    if (index < fpgaChecksum_.size() && index < fpgaLength_.size() && !force && fpgaChecksum_[index] == sum
        && fpgaLength_[index] == length) {
        reloaded = false;
        return true;
    }
    reloaded = true;
    if (index < fpgaChecksum_.size() && index < fpgaLength_.size()) {
        fpgaChecksum_[index] = sum;
        fpgaLength_[index] = length;
    }
    const bool ok = e_->LoadFpgaFw(index, data, length);
    if (ok)
        touch();
    return ok;
}

bool cUSB3::LoadFpgaFile(uint32_t index, const QString &name, bool force, bool &reloaded)
{
    if (!isLoaded())
        return false;
    // A file on disk wins over the store's entry of the same name. The store is asked only when
    // the file cannot be opened; a file that opens but is empty fails the call.
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly)) {
        const QByteArray payload = store_->Lookup(name);
        if (payload.isEmpty())
            return false;
        return LoadFpgaImage(index, reinterpret_cast<const uint8_t *>(payload.constData()),
                             static_cast<uint32_t>(payload.size()), force, reloaded);
    }
    const QByteArray bytes = f.readAll();
    if (bytes.isEmpty())
        return false;
    return LoadFpgaImage(index, reinterpret_cast<const uint8_t *>(bytes.constData()), static_cast<uint32_t>(bytes.size()),
                         force, reloaded);
}

// buffer must hold count * 4 bytes. The Exchange keeps other register reads out until the whole
// reply is in. On a timeout the result is false and buffer may be partly filled.
bool cUSB3::ReadRegisters(uint32_t index, uint32_t count, void *buffer, uint32_t address)
{
    if (!isLoaded() || !buffer)
        return false;
    const Exchange exchange(*this);
    uint32_t request[8] = {0, 0, 0, 0, 0, kRegisterReadTag, address, count};
    WriteData(index, request, sizeof request);
    const uint64_t start = jxusb::nowMs();
    uint32_t missing = count * 4;
    auto *out = static_cast<uint8_t *>(buffer);
    while (missing > 0) {
        // Asks only for what is still due. With count 8, 32 bytes are due; if 20 arrive, the next
        // read asks for 12 and writes at offset 20.
        uint32_t got = missing;
        // Pieces of a split reply follow each other in the buffer.
        const bool ok = ReadData(index, out + (count * 4 - missing), got);
        if (ok && got > 0) {
            missing -= std::min(got, missing);
            continue;
        }
        if (jxusb::nowMs() - start > kRegisterReadGiveUpMs)
            break;
        jxusb::sleepMs(10);
    }
    return missing == 0;
}

// values is indexed by register number, not from the first register written: start 4 and count 2
// send values[4] and values[5].
bool cUSB3::WriteRegisters(uint32_t index, const uint32_t *values, int32_t start, uint32_t count)
{
    if (start < 0 || !isLoaded())
        return false;
    // Two header words plus the values, padded with zeros to at least 8 words: one register makes
    // a 32-byte block, ten make 48 bytes.
    std::vector<uint32_t> block(std::max<uint32_t>(count + 2, 8), 0u);
    block[0] = kRegisterWriteTag;
    // Count in the upper half, first register in the lower: 3 registers from 16 give 0x00030010.
    block[1] = count << 16 | (static_cast<uint32_t>(start) & 0xFFFFu);
    for (uint32_t i = 0; i < count; ++i) {
        block[2 + i] = values[start + i];
        if (start + i < 32)
            registerCache_[start + i] = values[start + i];
    }
    // The transfer's own result: a write that did not reach the instrument is not a success.
    return WriteData(index, block.data(), static_cast<uint32_t>(block.size() * 4));
}

} // namespace scopehw
