// Nothing is cut or drawn over another at the window's designed size, in
// every shipped language: the status bar's sections give way with their
// whole text in the tooltip and for screen readers, and the banner keeps
// clear of the yellow warnings.

#include "window_fixture.h"

#include "certificate_painter.h"
#include "core/certificate.h"
#include "core/config_file.h"
#include "core/fleet_reference.h"
#include "core/history.h"
#include "core/setup_registers.h"
#include "frm_fuel.h"
#include "status_section.h"
#include "translations.h"

#include <QAccessible>
#include <QApplication>
#include <QBuffer>
#include <QHeaderView>
#include <QLayout>
#include <QPdfWriter>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>

#include <algorithm>
#include <memory>

namespace diag::test {
namespace {

QString AccessibleName(QObject* object)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    return face != nullptr ? face->text(QAccessible::Name) : QString();
}

class FitTest : public WindowTest, public ::testing::WithParamInterface<const char*> {
protected:
    void TearDown() override
    {
        WindowTest::TearDown();
        language.reset();
    }
    void StartUpIn(const char* code, const std::array<int, 32>& setup = hexorsim::FactorySetup())
    {
        language = std::make_unique<InstalledLanguage>(code);
        StartInstrument(setup);
        CreateWindow();
        ConnectionState s;
        s.number = 1;
        s.connected = true;
        s.port = 12;
        s.device = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1B2C3D4-if00-port0";
        s.identification = "Hexor 3.0";
        search->state = s;
        for (int i = 0; i < 6; ++i) dialogs.confirms.push_back(false);
        window->TmrStartTimer();
        ASSERT_TRUE(window->TripSetupRead());
    }
    // The status bar's sections shown: inside the bar, none over another,
    // each whole or cut with its whole text in its tooltip and its
    // accessible name.
    void ExpectStatusBarFits(const std::string& when)
    {
        QStatusBar* bar = window->statusBar();
        bar->layout()->activate();
        QCoreApplication::processEvents();
        ASSERT_EQ(window->width(), 436) << "not at the designed size";
        std::vector<QWidget*> shown;
        for (QWidget* w : bar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (w->isVisible() && w->width() > 0 && !w->inherits("QSizeGrip")) shown.push_back(w);
        }
        ASSERT_GE(shown.size(), 2U) << when;
        // Long texts do not make the window wider than designed.
        EXPECT_LE(window->minimumSizeHint().width(), 436) << when;
        for (QWidget* w : shown) {
            const std::string name = when + ": " + w->objectName().toStdString();
            EXPECT_TRUE(bar->rect().contains(w->geometry())) << name << " reaches out of the bar";
            for (QWidget* other : shown) {
                if (other != w) {
                    EXPECT_FALSE(w->geometry().intersects(other->geometry()))
                        << name << " is drawn over " << other->objectName().toStdString();
                }
            }
            auto* section = qobject_cast<StatusSection*>(w);
            if (section == nullptr) {
                EXPECT_GE(w->width(), w->sizeHint().width()) << name << " is cut";
                continue;
            }
            EXPECT_EQ(AccessibleName(section), section->text()) << name;
            if (section->Elided()) {
                EXPECT_TRUE(section->toolTip().startsWith(section->text()))
                    << name << ": the tooltip lacks the whole text \"" << section->text().toStdString() << "\"";
                EXPECT_TRUE(section->ShownText().endsWith(QChar(0x2026))) << name;
            }
        }
    }
    std::unique_ptr<InstalledLanguage> language;
};

TEST_P(FitTest, TheStatusBarsSectionsFitAtTheDesignedSize)
{
    // A fleet reference that cannot be read: the longest fleet section.
    {
        ConfigFile config(configFile);
        WriteFleetReference(config, (storeFolder / "Flotte Lieferwagen Nord 2026.s_u").string());
    }
    StartUpIn(GetParam());
    ASSERT_TRUE(Find<QLabel>("LblFleetReference")->isVisible());
    dialogs.inputs.push_back(QStringLiteral("Lieferwagen 12"));
    window->VehicleClick();
    window->ConnectionTimerTick();
    ExpectStatusBarFits("connected");
    const auto* vehicle = Find<StatusSection>("LblVehicle");
    EXPECT_TRUE(vehicle->text().endsWith(QStringLiteral("Lieferwagen 12")));
    // Lost: the longest line of all.
    search->state->connected = false;
    pcClock = {2, 13, 14};
    window->ConnectionTimerTick();
    ASSERT_TRUE(window->ValuesStale());
    ExpectStatusBarFits("lost");
    const auto* connection = Find<StatusSection>("LblConnection");
    EXPECT_TRUE(connection->text().contains(QStringLiteral("02:13:14")));
    EXPECT_TRUE(!connection->Elided() || connection->toolTip().contains(QStringLiteral("02:13:14")));
}

// The banner during a send stands clear of the yellow warnings shown.
TEST_P(FitTest, TheWaitBannerNeverCoversAWarning)
{
    // Every warning shown: the serial port, units, clock and fuel
    // calibration off their defaults.
    StartUpIn(GetParam(), WithRegisters(hexorsim::FactorySetup(), {{reg::kUnits, 4 + 16 * 4},
                                                                   {reg::kSerialPort, 71},
                                                                   {11, 5},
                                                                   {reg::kFuelFirst, 0}}));
    std::vector<QLabel*> warnings;
    for (const char* name : {"LblChangeSerialPort", "LblChangeUnits", "LblChangeClockCal", "LblChangeFuelCal"}) {
        auto* w = Find<QLabel>(name);
        if (w->isVisibleTo(window.get())) warnings.push_back(w);
    }
    ASSERT_GE(warnings.size(), 2U);
    auto* banner = Find<QLabel>("LblWait");
    for (const UiText& text : {kWaitText, kNoContactText}) {
        window->ShowWaitMessage(text);
        ASSERT_TRUE(banner->isVisibleTo(window.get()));
        for (QLabel* w : warnings) {
            EXPECT_FALSE(banner->geometry().intersects(w->geometry()))
                << "the banner \"" << banner->text().toStdString() << "\" covers " << w->objectName().toStdString();
        }
        EXPECT_GE(banner->y(), 0);
        EXPECT_LE(banner->geometry().bottom(), window->centralWidget()->height() - 1);
    }
    // Without warnings the banner is back at its designed place.
    for (QLabel* w : warnings) w->hide();
    window->ShowWaitMessage(kWaitText);
    EXPECT_EQ(banner->y(), 17);
}

// Every title of a table's header whole: no section narrower than its title
// asks for.
void ExpectHeaderTitlesWhole(QTableWidget* grid, const std::string& where)
{
    QHeaderView* header = grid->horizontalHeader();
    int checked = 0;
    for (int c = 0; c < grid->columnCount(); ++c) {
        if (grid->isColumnHidden(c) || header->sectionSize(c) == 0) continue;
        ++checked;
        const QString title = grid->horizontalHeaderItem(c) != nullptr ? grid->horizontalHeaderItem(c)->text() : QString();
        EXPECT_GE(header->sectionSize(c), header->sectionSizeHint(c))
            << where << ": the title \"" << title.toStdString() << "\" is cut";
    }
    EXPECT_GE(checked, 3) << where;
}

TEST_P(FitTest, TheSetupTablesTitlesAreWhole)
{
    StartUpIn(GetParam());
    window->MnuSetupTableClick();
    auto* table = Find<QWidget>("FrmSetupTable");
    ASSERT_TRUE(table->isVisible());
    QCoreApplication::processEvents();
    ExpectHeaderTitlesWhole(table->findChild<QTableWidget*>(QStringLiteral("GridSetup")), "Setup table");
    EXPECT_LE(table->minimumSizeHint().width(), table->width());
    for (QPushButton* button : table->findChildren<QPushButton*>()) {
        if (button->isVisible()) EXPECT_GE(button->width(), button->sizeHint().width()) << button->objectName().toStdString();
    }
}

// No label of `window` cut or reaching out of its parent.
void ExpectLabelsWhole(QWidget* window, const std::string& where)
{
    int checked = 0;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(window) || label->text().isEmpty() || label->wordWrap()) continue;
        ++checked;
        const std::string name = where + ": " + label->objectName().toStdString() + " \"" + label->text().toStdString() + "\"";
        EXPECT_GE(label->width(), label->sizeHint().width()) << name << " is cut";
        EXPECT_TRUE(label->parentWidget()->rect().contains(label->geometry())) << name << " reaches out of its place";
    }
    EXPECT_GE(checked, 1) << where;
}

TEST_P(FitTest, TheFuelWindowsLabelsAreWholeAtItsDesignedSize)
{
    language = std::make_unique<InstalledLanguage>(GetParam());
    // The window keeps a reference to memory, as it does to the main window's.
    const SetupRecord memory = FactoryDefaults();
    TFrmFuel fuel(memory, configFile);
    const QSize designed = fuel.size();
    fuel.PlotFuelCalibration(memory);
    QCoreApplication::processEvents();
    ASSERT_EQ(fuel.size(), designed);
    ExpectLabelsWhole(&fuel, "fuel window");
}

TEST_P(FitTest, TheHistoryWindowsTitlesAndButtonsFitAtItsDesignedSize)
{
    StartUpIn(GetParam());
    window->HistoryClick();
    auto* history = Find<QWidget>("FrmHistory");
    ASSERT_TRUE(history->isVisible());
    QCoreApplication::processEvents();
    EXPECT_EQ(history->size(), QSize(900, 600));
    EXPECT_LE(history->minimumSizeHint().width(), 900);
    for (const char* grid : {"GridEntries", "GridRegisters", "GridWords"}) {
        ExpectHeaderTitlesWhole(history->findChild<QTableWidget*>(QString::fromLatin1(grid)), grid);
    }
    for (QPushButton* button : history->findChildren<QPushButton*>()) {
        if (button->isVisible()) EXPECT_GE(button->width(), button->sizeHint().width()) << button->objectName().toStdString();
    }
}

// A certificate with every table filled: the fuel calibration and the
// registers before and after, some of them changed.
TEST_P(FitTest, TheCertificatesTablesCutNoTitleOrValue)
{
    language = std::make_unique<InstalledLanguage>(GetParam());
    HistoryEntry e;
    e.id = 41;
    e.timeMs = 1'781'449'871'000;
    e.utcOffsetSeconds = 3600;
    e.tool = "Diagnosis";
    e.vehicle = "Lieferwagen 12";
    e.device = "/dev/ttyUSB0";
    e.identification = "3.0b,Hexor";
    e.before = FactoryDefaults();
    SetupRecord after = FactoryDefaults();
    after[reg::kFuelFirst] = 120;
    after[reg::kFuelFirst + 1] = 250;
    after[12] = 123456;
    e.after = after;
    e.outcome = Outcome::kSet;
    const Certificate certificate = MakeCertificate(e, Workshop{"Werkstatt", "Hauptstrasse 1", "0123"},
                                                    CurrentCertificateLanguage());
    for (const QPageSize::PageSizeId paper : {QPageSize::A4, QPageSize::Letter}) {
        QBuffer buffer;
        ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
        QPdfWriter pdf(&buffer);
        pdf.setResolution(600);
        pdf.setPageSize(QPageSize(paper));
        std::vector<QString> cut;
        ASSERT_GE(PaintCertificateOnPageSize(pdf, certificate, &cut), 1);
        // A long group name may end in an ellipsis on a narrow page; no
        // title and no value may be cut.
        std::string texts;
        for (const QString& t : cut) {
            const bool groupName = std::any_of(certificate.registers.begin(), certificate.registers.end(),
                                               [&t](const CertificateRegisterRow& r) { return QString::fromStdString(r.group) == t; });
            if (!groupName) texts += " \"" + t.toStdString() + "\"";
        }
        EXPECT_TRUE(texts.empty()) << QPageSize(paper).name().toStdString() << ": cut:" << texts;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, FitTest, ::testing::Values("", "de", "fr", "es"),
                         [](const auto& info) { return std::string(*info.param ? info.param : "en"); });

}  // namespace
}  // namespace diag::test
