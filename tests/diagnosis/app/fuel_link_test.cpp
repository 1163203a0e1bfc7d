// The main window with the real fuel calibration window behind it.

#include "window_fixture.h"

#include "core/config_file.h"
#include "frm_fuel.h"
#include "fuel_window_link.h"

namespace diag::test {
namespace {

// Joins three objects that point at one another: the main window holds a plain pointer to the
// link, and the link refers to the fuel window.
class FuelLinkTest : public WindowTest {
protected:
    void CreateBoth()
    {
        CreateWindow();
        // The fuel window is built on the main window's memory setup, so the main window must
        // exist first.
        fuel = std::make_unique<TFrmFuel>(window->MemorySetup(), configFile);
        link = std::make_unique<FuelWindowLink>(*fuel);
        window->SetFuelWindow(link.get());
    }
    void TearDown() override
    {
        // The main window goes first, as it holds the pointer to the link, and the link goes
        // before the fuel window it refers to.
        window.reset();
        link.reset();
        fuel.reset();
        WindowTest::TearDown();
    }
    std::unique_ptr<TFrmFuel> fuel;
    std::unique_ptr<FuelWindowLink> link;
};

TEST_F(FuelLinkTest, TheStartUpReadingShowsTheFuelWindowAndExitWritesItsPlace)
{
    // Written before CreateBoth, because the fuel window takes its place from the file when it is
    // created.
    ConfigFile(configFile).WriteInteger("Configuration", "FrmFuelLeft", 210);
    StartInstrument();
    CreateBoth();
    EXPECT_FALSE(fuel->isVisible());
    EXPECT_EQ(fuel->x(), 210);
    window->TmrStartTimer();
    EXPECT_TRUE(fuel->isVisible());
    EXPECT_EQ(fuel->BusyMarker(), "NoBusy");
    EXPECT_EQ(fuel->findChild<QLabel*>(QStringLiteral("LblResolution"))->text(), "Resolution: 1 volume unit");
    fuel->move(61, 72);
    window->ExitClick();
    const ConfigFile config(configFile);
    // The default -1 differs from the 61 and 72 set above, so a missing key fails.
    EXPECT_EQ(config.ReadInteger("Configuration", "FrmFuelLeft", -1), fuel->x());
    EXPECT_EQ(config.ReadInteger("Configuration", "FrmFuelTop", -1), fuel->y());
    EXPECT_EQ(fuel->pos(), QPoint(61, 72));
}

}  // namespace
}  // namespace diag::test
