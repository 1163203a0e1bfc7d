// The fleet reference, the workshop's record and its History window in the
// workshop's language: their commands, messages and the setup in words speak
// German when German is chosen, as the rest of the window does.

#include "window_fixture.h"

#include "connection_report_window.h"
#include "history_window.h"
#include "translations.h"

#include <QAction>
#include <QTableWidget>

namespace diag::test {
namespace {

ConnectionState Connected()
{
    ConnectionState s;
    s.number = 1;
    s.connected = true;
    s.port = 1;
    s.device = "/dev/ttyUSB0";
    s.identification = "3.0b,Hexor";
    return s;
}

class LanguageRecordTest : public WindowTest {
protected:
    void StartUpConnectedIn(const std::string& code)
    {
        language = std::make_unique<InstalledLanguage>(code);
        StartInstrument();
        CreateWindow();
        search->state = Connected();
        window->TmrStartTimer();
        ASSERT_TRUE(window->TripSetupRead());
        dialogs.shown.clear();
    }
    THistoryWindow* OpenHistory()
    {
        Trigger("MnuHistory");
        return window->findChild<THistoryWindow*>(QStringLiteral("FrmHistory"));
    }

    std::unique_ptr<InstalledLanguage> language;
};

TEST_F(LanguageRecordTest, TheFleetReferenceCommandsAndMessagesSpeakGerman)
{
    StartUpConnectedIn("de");
    EXPECT_EQ(Find<QAction>("MnuFleetReference")->text(), QStringLiteral("&Flottenreferenz..."));
    EXPECT_EQ(Find<QAction>("MnuFleetReferenceNone")->text(), QStringLiteral("Flottenreferenz: &keine"));
    EXPECT_EQ(Find<QAction>("MnuApplyFleetReference")->text(), QStringLiteral("Flottenreferenz &anwenden"));
    Trigger("MnuApplyFleetReference");
    EXPECT_EQ(dialogs.Texts("Message"),
              std::vector<QString>{QStringLiteral("Wählen Sie zuerst eine Flottenreferenz: Datei > Flottenreferenz...")});
}

TEST_F(LanguageRecordTest, TheHistoryWindowWordsTheSetupInTheWindowsLanguage)
{
    StartUpConnectedIn("de");
    dialogs.inputs = {QStringLiteral("Bus 3")};
    window->VehicleClick();
    window->LblDistUnitClick();
    Trigger("MnuUnits");
    THistoryWindow* history = OpenHistory();
    ASSERT_NE(history, nullptr);
    auto* grid = history->findChild<QTableWidget*>(QStringLiteral("GridEntries"));
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), QStringLiteral("Eintrag"));
    // What was asked, from its code, in German; the record keeps the English.
    EXPECT_EQ(grid->item(0, 3)->text(),
              QStringLiteral("Teilkonfiguration aus Speicher an Hexor senden > Einheiten für Strecke und Geschwindigkeit"));
    history->SelectRow(0);
    auto* words = history->findChild<QTableWidget*>(QStringLiteral("GridWords"));
    ASSERT_GT(words->rowCount(), 1);
    EXPECT_EQ(words->horizontalHeaderItem(0)->text(), QStringLiteral("Konfiguration"));
    EXPECT_EQ(words->item(1, 0)->text(), QStringLiteral("Einheit für Strecke"));
    EXPECT_EQ(words->item(1, 2)->text(), QStringLiteral("Meilen"));
}

// Before a reading and without contact, the values say so in the language.
TEST_F(LanguageRecordTest, TheValuesNotYetReadSpeakGerman)
{
    language = std::make_unique<InstalledLanguage>("de");
    CreateWindow();
    dialogs.confirms = {false};  // "Is Hexor connected?" No
    window->TmrStartTimer();
    EXPECT_EQ(Caption("LblDistUnit"), QStringLiteral("Einheit für Strecke: Unbekannt"));
    EXPECT_EQ(Caption("LblFuelLevel"), QStringLiteral("Kraftstoffstand: Unbekannt"));
}

// The connection report's advice for each outcome, in the language.
TEST_F(LanguageRecordTest, TheConnectionReportAdvisesInTheLanguage)
{
    const struct {
        const char* language;
        const char* outcome;
        const char* hint;
    } cases[] = {
        {"de", "absent", "Schnittstelle nicht vorhanden: Prüfen Sie Kabel und Adapter."},
        {"fr", "busy", "Un autre programme occupe le port\u00a0: fermez-le et relancez la recherche."},
        {"es", "silent", "No responde nada: ¿está Hexor encendido y el cable enchufado en ambos extremos?"},
        {"", "silent", "Nothing answers: is Hexor switched on and the cable plugged in at both ends?"},
    };
    for (const auto& c : cases) {
        language.reset();
        language = std::make_unique<InstalledLanguage>(c.language);
        EXPECT_EQ(HintForOutcome(QString::fromLatin1(c.outcome)), QString::fromUtf8(c.hint)) << c.language;
    }
}

}  // namespace
}  // namespace diag::test
