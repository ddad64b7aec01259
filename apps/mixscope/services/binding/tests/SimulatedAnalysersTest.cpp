// The binding over the built run time and simulated analysers behind the USB layer: start-up
// preparation as the instruments see it, the device list, and the 8b/10b table on the wire.
#include "apps/mixscope/services/binding/tests/LoaderFixture.h"

#include "testing/acqlink/AcqlinkLibrary.h"
#include "testing/acqlink/SimBench.h"
#include "testing/acqlink/StandInPack.h"
#include "testing/python/RunPython.h"
#include "testing/RequireOrSkip.h"

#include <QFile>
#include <QTemporaryDir>

#include <QCoreApplication>

#include <cstring>
#include <thread>

namespace RL = RuntimeLibraryLoader;
using sim::SimAnalyser;

namespace {

// Puts simulated instruments on a bench and points the loader at the run time built for the chosen
// store. SetUp stops short of RL::load(), because loading is what finds and prepares instruments:
// a test plugs its analysers, or turns demo mode on, first and then loads.
class SimulatedAnalysers : public LoaderFixture
{
protected:
    explicit SimulatedAnalysers(AcqlinkLibrary::Store store = AcqlinkLibrary::Store::StandIn) : lib(store) {}

    void SetUp() override
    {
        ASSERT_TRUE(lib.loaded()) << lib.unbound();
        RL::setLibraryFolder(QString::fromStdString(lib.folder()));
    }

    std::shared_ptr<SimAnalyser> plug(uint32_t model, jxusb::Speed speed = jxusb::Speed::Super)
    {
        SimAnalyser::Config c;
        c.modelId = model;
        c.speed = speed;
        c.capture.family = 4;
        // The number follows the bench's plugged value, so with that at 0 the serial is SIM-1, and
        // two analysers of one model can still be told apart.
        c.serial = "SIM-" + std::to_string(bench.plugged + 1);
        return bench.plug(c);
    }

    // Declared before lib, so destroyed after it: the bench is still there while the library
    // object goes.
    SimBench bench;
    AcqlinkLibrary lib;
};

// With the default packs, whose family modes carry demo captures.
class SimulatedAnalysersWithDefaultPack : public SimulatedAnalysers
{
protected:
    SimulatedAnalysersWithDefaultPack() : SimulatedAnalysers(AcqlinkLibrary::Store::Real) {}
};

// The modes whose images reached the instrument, in order: each bulk transfer that carries a
// whole image, directly or in the streamed form.
std::vector<uint32_t> downloads(const SimAnalyser &dev)
{
    std::vector<uint32_t> out;
    // Compares the front of the transfer only, so bytes that follow the image do not hide it.
    auto startsWith = [](const std::vector<uint8_t> &data, const std::vector<uint8_t> &image) {
        return data.size() >= image.size() && std::equal(image.begin(), image.end(), data.begin());
    };
    for (const sim::SimTransfer &t : transfersOf(dev, sim::SimTransfer::BulkOut)) {
        const std::vector<uint8_t> streamed = sim::decodeStreamedImage(t.data);
        for (const standin::Mode &m : standin::modes()) {
            const std::vector<uint8_t> image = standin::image(m);
            // An empty image would be a prefix of every transfer, so modes of size 0 are left out.
            // Both forms are tried because decoding a plain transfer would not give the image
            // back.
            if (m.size > 0 && (startsWith(t.data, image) || startsWith(streamed, image)))
                out.push_back(m.uid);
        }
    }
    return out;
}

} // namespace

TEST_F(SimulatedAnalysers, TwoFamilyFourAnalysersArePreparedAtLoad)
{
    auto a = plug(403);
    auto b = plug(403);
    ASSERT_TRUE(RL::load());
    EXPECT_EQ(RL::realDeviceCount, 2);
    EXPECT_EQ(RL::CurrentModelFamily, 4);
    // Preparation borrows a slot for each analyser and gives it back, so nothing stays taken for
    // the windows that connect later.
    EXPECT_EQ(takenSlots(), 0);
    // The first download is the run time's own (the family's logic-analyser mode at connection);
    // then the start-up protocol and the idle protocol.
    for (const auto &dev : {a, b})
        EXPECT_EQ(downloads(*dev), (std::vector<uint32_t>{2730, 2240, 19}));
    EXPECT_TRUE(dialogs.shown().isEmpty());
    // Both were released: the run time's slots are empty again.
    for (int slot = 0; slot < 2; ++slot)
        EXPECT_NE(lib.paIsConnectDev(slot), 1) << slot;
}

TEST_F(SimulatedAnalysers, AnalyserOnUsb2GivesTheBoxAndNoDevices)
{
    auto dev = plug(403, jxusb::Speed::High);
    // Loading still succeeds: the refusal shows only in the box and in the count of 0, so a caller
    // can't learn of it from the result.
    ASSERT_TRUE(RL::load());
    EXPECT_EQ(RL::realDeviceCount, 0);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].icon, QMessageBox::Critical);
    EXPECT_TRUE(dialogs.shown()[0].text.startsWith("This program can't start because the USB 2.0 port is connected"));
    EXPECT_TRUE(downloads(*dev).empty());   // never connected
    EXPECT_EQ(takenSlots(), 0);
}

TEST_F(SimulatedAnalysers, DemoModelsAreListedAfterTheRealOnes)
{
    plug(403);
    ASSERT_TRUE(RL::load());
    const int all = RL::countAllDevices();
    ASSERT_EQ(RL::realDeviceCount, 1);
    ASSERT_GT(RL::demoModelCount, 0);
    // Real instruments take the first indices and demo models follow, so with one analyser plugged
    // the demo entries run from 1 to all - 1.
    EXPECT_EQ(all, 1 + RL::demoModelCount);
    PA_DEV_MODEL_INFO real = {};
    ASSERT_TRUE(RL::readDeviceInfo(0, real, 4));
    EXPECT_EQ(real.modelId, 403u);
    EXPECT_EQ(real.usbGeneration, 3);
    EXPECT_EQ(real.deviceIndex, 0);
    for (int i = 1; i < all; ++i) {
        PA_DEV_MODEL_INFO demo = {};
        ASSERT_TRUE(RL::readDeviceInfo(i, demo, 4)) << i;
        // A demo model carries its negated model id where a real one has its list index, so model
        // 403 would give -403. The sign is what tells the two kinds apart when connecting.
        EXPECT_EQ(demo.deviceIndex, -int32_t(demo.modelId)) << i;
        EXPECT_EQ(demo.usbGeneration, 0) << i;
        EXPECT_GT(std::strlen(demo.modelName), 0u) << i;
    }
}

TEST_F(SimulatedAnalysersWithDefaultPack, DemoInstrumentConnectsIntoTheLowestFreeSlot)
{
    JX_REQUIRE_OR_SKIP(realStoreBuilt(), "the default packs are not built");
    ASSERT_TRUE(RL::load());
    ASSERT_GT(RL::countAllDevices(), 0);
    PA_DEV_MODEL_INFO demo = {};
    // No analyser is plugged here, so entry 0 is already the first demo model and its deviceIndex
    // is negative.
    ASSERT_TRUE(RL::readDeviceInfo(0, demo, 4));
    // Taken by hand without a connection, so that the search for a free slot has to pass over 0
    // and settle on 1.
    RL::DeviceSlotTable[0] = 1;
    int32_t slot = -1;
    ASSERT_TRUE(RL::connectSlot(slot, demo.deviceIndex, demo.modelId, 4));
    EXPECT_EQ(slot, 1);
    uint8_t modelId[256] = {};
    ASSERT_EQ(lib.paGetInfo(slot, PA_INFO_MODEL_ID, modelId), 1);
    // The id arrives low byte first: model 403 is 0x193, so the bytes are 0x93 and 0x01, and 147 |
    // 256 gives 403. The question goes to the library directly, not through the binding.
    EXPECT_EQ(modelId[0] | modelId[1] << 8, int(demo.modelId));
    EXPECT_TRUE(RL::releaseSlot(slot, false));
    EXPECT_EQ(RL::DeviceSlotTable[1], 0);
}

TEST_F(SimulatedAnalysers, DemoModeComesUpWithoutInstruments)
{
    plug(403);
    // Must be set before load(), which asks it to choose between the viewer and real instruments.
    RL::setDemoModeQuery([] { return true; });
    ASSERT_TRUE(RL::load());
    EXPECT_EQ(RL::realDeviceCount, 0);
    EXPECT_EQ(lib.paDevQueryCnt(), 0);   // the viewer lists no instrument
    EXPECT_GT(RL::countAllDevices(), 0);
    // Asked again because countAllDevices() has just counted afresh, and the plugged analyser must
    // not slip in that way.
    EXPECT_EQ(RL::realDeviceCount, 0);
    PA_DEV_MODEL_INFO demo = {};
    ASSERT_TRUE(RL::readDeviceInfo(0, demo, 4));
    EXPECT_LT(demo.deviceIndex, 0);
}

TEST_F(SimulatedAnalysers, Protocol2000SendsThe8b10bTable)
{
    auto dev = plug(403);
    ASSERT_TRUE(RL::load());
    int32_t slot = -1;
    ASSERT_TRUE(RL::connectSlot(slot, 0, 0, 4));
    // Drops what connecting sent, so that the search below sees only the transfers of this
    // selection.
    dev->clearTransfers();
    RL::selectProtocol(slot, 2000);
    std::vector<uint8_t> sent;
    // The table is known by its length of at least 4120 bytes and by bytes 16 and 17. A later
    // match replaces an earlier one, and anything past 4120 bytes is cut off before the
    // comparison.
    for (const sim::SimTransfer &t : transfersOf(*dev, sim::SimTransfer::BulkOut))
        if (t.data.size() >= 4120 && t.data[16] == 0x96 && t.data[17] == 0x94)
            sent.assign(t.data.begin(), t.data.begin() + 4120);
    ASSERT_EQ(sent.size(), 4120u);

    QTemporaryDir dir;
    const QString path = dir.filePath("table.bin");
    // The script builds the reference on its own, so the comparison does not lean on the table
    // held by the program.
    const jxtest::PythonRun gen =
        jxtest::RunPythonScript(QStringLiteral("apps/mixscope/services/binding/tests/gen_8b10b_table.py"), {path});
    ASSERT_TRUE(gen.ok()) << gen;
    QFile reference(path);
    ASSERT_TRUE(reference.open(QIODevice::ReadOnly));
    const QByteArray want = reference.readAll();
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(sent.data()), int(sent.size())), want);

    // Selecting 1000 under family 4 sends nothing of the kind.
    dev->clearTransfers();
    RL::selectProtocol(slot, 1000);
    for (const sim::SimTransfer &t : transfersOf(*dev, sim::SimTransfer::BulkOut))
        EXPECT_NE(t.data.size(), 4120u);
    EXPECT_TRUE(RL::releaseSlot(slot, false));
}

TEST_F(SimulatedAnalysers, RunTimeMessagesBecomeBoxesOnTheGuiThread)
{
    plug(403);
    ASSERT_TRUE(RL::load());
    int32_t slot = -1;
    ASSERT_TRUE(RL::connectSlot(slot, 0, 0, 4));
    // The message is raised on this thread, the GUI thread, so its box is there at once without
    // running the event loop.
    EXPECT_FALSE(RL::selectProtocol(slot, 999));   // a mode the store lacks
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].title, "dwNewUniqueID Err");
    EXPECT_EQ(dialogs.shown()[0].text, "UID=999");

    // From another thread the box waits for the GUI thread's event loop.
    std::thread([] { jxusb::hostMessage("from a reader", "Reader"); }).join();
    // The thread has been joined, so its message was already raised: a count still at 1 means the
    // box is waiting, not merely late.
    EXPECT_EQ(dialogs.shown().size(), 1);
    QCoreApplication::processEvents();
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown()[1].text, "from a reader");
    RL::releaseSlot(slot, false);
}

TEST_F(SimulatedAnalysers, WithoutAnyLibraryTheBoxAndNothingBound)
{
    QTemporaryDir empty;
    // Replaces the folder set in SetUp; the system search has to go off as well, or the library
    // would be found another way.
    RL::setLibraryFolder(empty.path());
    RL::setSystemSearch(false);   // the test program's own search path leads to the build's copy
    EXPECT_FALSE(RL::load());
    EXPECT_FALSE(RL::isBound());
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].icon, QMessageBox::Critical);
    EXPECT_EQ(dialogs.shown()[0].text, "The Program can't start because libacqlink.so is missing from your computer. Try "
                                       "reinstalling the program to fix this problem. ");
    int nonZero = 0;
    uint8_t buffer[1024] = {};
    // With nothing bound each wrapper answers 0 without reaching a library, so callers need no
    // check of their own before calling.
    nonZero += RL::paInit() + RL::paDevQueryCnt() + RL::paConnectDev(0, 0, 4) + RL::laReadFWInfo(0, buffer, 1024);
    nonZero += RL::paQueryDemoModel(0, nullptr, 4) + int(RL::paReadThread(0, nullptr, 0, 0, 0));
    RL::paClose();   // void entry points do nothing
    EXPECT_EQ(nonZero, 0);
    EXPECT_EQ(RL::countAllDevices(), 0);
    int32_t slot = 3;
    EXPECT_FALSE(RL::connectSlot(slot, 0, 0, 4));
    EXPECT_FALSE(RL::selectProtocol(0, 2000));
}

TEST_F(SimulatedAnalysers, PlainRunTimeWhenNoVariantIsFound)
{
    ASSERT_TRUE(RL::load());
    EXPECT_TRUE(RL::isBound());
    EXPECT_FALSE(RL::isVariant());
    // Init and Close belong to the variant run time, so they stay null when the plain one is
    // bound.
    EXPECT_EQ(RL::entryPoints().Init, nullptr);
    EXPECT_EQ(RL::entryPoints().Close, nullptr);
    int bound = 0;
// Expanded once for each name in the entry point list, adding 1 where the pointer is set. A name
// added to the list, or one the library no longer exports, therefore changes the total expected
// below.
#define JX_COUNT_BOUND(name) bound += RL::entryPoints().name != nullptr;
    JX_ACQLINK_ENTRY_POINTS(JX_COUNT_BOUND)
#undef JX_COUNT_BOUND
    EXPECT_EQ(bound, 107);
    RL::unload();
    EXPECT_EQ(RL::entryPoints().paRun, nullptr);
    EXPECT_EQ(RL::paIsConnectDev(0), 0);
}
