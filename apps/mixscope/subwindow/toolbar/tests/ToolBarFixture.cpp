#include "apps/mixscope/subwindow/toolbar/tests/ToolBarFixture.h"

#include "apps/mixscope/services/system/DeviceFamilies.h"
#include "apps/mixscope/widgets/MySeparateAction.h"

namespace RL = RuntimeLibraryLoader;

void ToolBarFixture::SetUp()
{
    ASSERT_TRUE(lib.loaded()) << lib.unbound();
    RL::setLibraryFolder(QString::fromStdString(lib.folder()));
    main = std::make_unique<MainWindowStandIn>();
}

void ToolBarFixture::TearDown()
{
    main.reset();   // the window and its toolbar with it
    // slot is still -1 when no device was connected, and then there is nothing to release.
    if (slot >= 0)
        RL::releaseSlot(slot, false);
    LoaderFixture::TearDown();
}

void ToolBarFixture::ConnectModel(uint32_t model)
{
    // Plugged in before load(), whose device count is checked straight after.
    sim::SimAnalyser::Config c;
    c.modelId = model;
    c.speed = jxusb::Speed::Super;
    c.capture.family = DeviceFamilyOfModel(int(model));
    c.serial = "SIM-1";
    device = bench.plug(c);
    ASSERT_TRUE(RL::load());
    ASSERT_EQ(RL::realDeviceCount, 1);
    ASSERT_TRUE(RL::connectSlot(slot, 0, 0, RL::CurrentModelFamily));
    // The logic-analyser mode of the family, as the window's device set-up selects it.
    if (RL::CurrentModelFamily == 4) {
        ASSERT_TRUE(RL::selectProtocol(slot, 2730));
    }
}

LaToolBar *ToolBarFixture::MakeToolBar(bool fPa, bool inMainWindow)
{
    window = new TestSubWindow(&host, inMainWindow ? main.get() : nullptr);
    if (!inMainWindow)
        window->setParent(main.get());   // owned by the stand-in, but not found as the main window
    if (slot >= 0)
        window->SetDeviceSlot(0, slot);
    bar = new LaToolBar(window);
    bar->BuildMenus(fPa);
    // As the window does once its device is known.
    if (slot >= 0)
        bar->SetDeviceModel(true, window->GetModelId(0), false);
    bar->resize(1400, 130);
    return bar;
}

// Depth-first search in menu order. An action that opens a submenu is searched but never returned
// itself.
QAction *ToolBarFixture::Entry(QMenu *menu, const QString &text)
{
    for (QAction *a : menu->actions()) {
        if (a->menu()) {
            if (QAction *inner = Entry(a->menu(), text))
                return inner;
        } else if (a->text() == text) {
            return a;
        }
    }
    return nullptr;
}

QStringList ToolBarFixture::Texts(QMenu *menu)
{
    QStringList out;
    for (QAction *a : menu->actions()) {
        // Tested before isSeparator() so that a titled separator keeps its title. Hidden entries
        // are left out.
        if (auto *titled = qobject_cast<MySeparateAction *>(a))
            out << QStringLiteral("-") + titled->Title();
        else if (a->isSeparator())
            out << QStringLiteral("-");
        else if (a->isVisible())
            out << a->text();
    }
    return out;
}
