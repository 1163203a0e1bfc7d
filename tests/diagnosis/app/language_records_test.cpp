// The fleet reference, the workshop's record and its History window in the
// workshop's language: their commands, messages and the setup in words speak
// German when German is chosen, as the rest of the window does.

#include "window_fixture.h"

#include "connection_report_window.h"
#include "history_window.h"
#include "record_uploader.h"
#include "translations.h"

#include <QAction>
#include <QTableWidget>

namespace diag::test {
namespace {

// These tests check the texts a user meets when a translation is installed: menu captions,
// messages, table cells, captions of unread values, the report's advice and the record's status
// line. The window tests share a fixture that installs the language, builds the window on a
// connected instrument and reads the setup, after which each test drives menus and clicks and
// compares whole strings. The last two tests call the text functions directly, once per table row,
// with a language installed for that row alone.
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
    // ASSERT_TRUE returns from the function it stands in, so this helper has to return void, and a
    // failed setup read ends only the helper.
    void StartUpConnectedIn(const std::string& code)
    {
        // The language goes in before the window is created, so that texts set during construction
        // are already translated.
        language = std::make_unique<InstalledLanguage>(code);
        StartInstrument();
        CreateWindow();
        search->state = Connected();
        window->TmrStartTimer();
        ASSERT_TRUE(window->TripSetupRead());
        // Messages from start-up are dropped here, so that a test can compare the complete list of
        // those it caused itself.
        dialogs.shown.clear();
    }
    THistoryWindow* OpenHistory()
    {
        Trigger("MnuHistory");
        return window->findChild<THistoryWindow*>(QStringLiteral("FrmHistory"));
    }

    // Kept as a member so that the translation outlives the helper and is still installed while
    // the test body runs.
    std::unique_ptr<InstalledLanguage> language;
};

TEST_F(LanguageRecordTest, TheFleetReferenceCommandsAndMessagesSpeakGerman)
{
    StartUpConnectedIn("de");
    EXPECT_EQ(Find<QAction>("MnuFleetReference")->text(), QStringLiteral("&Flottenreferenz..."));
    EXPECT_EQ(Find<QAction>("MnuFleetReferenceNone")->text(), QStringLiteral("Flottenreferenz: &keine"));
    EXPECT_EQ(Find<QAction>("MnuApplyFleetReference")->text(), QStringLiteral("Flottenreferenz &anwenden"));
    // No reference has been chosen in this test, so the command answers with a message. Comparing
    // against a one-element list also demands that it is the only one.
    Trigger("MnuApplyFleetReference");
    EXPECT_EQ(dialogs.Texts("Message"),
              std::vector<QString>{QStringLiteral("Wählen Sie zuerst eine Flottenreferenz: Datei > Flottenreferenz...")});
}

TEST_F(LanguageRecordTest, TheHistoryWindowWordsTheSetupInTheWindowsLanguage)
{
    StartUpConnectedIn("de");
    // The answer is queued before the click that leads to the question.
    dialogs.inputs = {QStringLiteral("Bus 3")};
    window->VehicleClick();
    window->LblDistUnitClick();
    Trigger("MnuUnits");
    THistoryWindow* history = OpenHistory();
    ASSERT_NE(history, nullptr);
    auto* grid = history->findChild<QTableWidget*>(QStringLiteral("GridEntries"));
    // The vehicle, the changed unit and the send together leave a single entry, so row 0 below can
    // only be the send.
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), QStringLiteral("Eintrag"));
    // What was asked, from its code, in German; the record keeps the English.
    EXPECT_EQ(grid->item(0, 3)->text(),
              QStringLiteral("Teilkonfiguration aus Speicher an Hexor senden > Einheiten für Strecke und Geschwindigkeit"));
    history->SelectRow(0);
    auto* words = history->findChild<QTableWidget*>(QStringLiteral("GridWords"));
    // Row 1 is read below, and item() gives null for a row that does not exist.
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
    // The refusal must be queued before the timer runs. With no setup read, the captions keep
    // their word for unknown.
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
        // Assigning alone would construct the new language before destroying the old one; the
        // reset keeps the two from overlapping.
        language.reset();
        // The empty code stands for the English source texts, as the last case expects.
        language = std::make_unique<InstalledLanguage>(c.language);
        EXPECT_EQ(HintForOutcome(QString::fromLatin1(c.outcome)), QString::fromUtf8(c.hint)) << c.language;
    }
}

// The record's section counts in each language's plural forms: "1 Eintrag",
// "2 Einträge"; the refused entries are counted, those that wait beside them.
TEST(LanguageRecordStatusTest, TheRecordsCountsTakeEachLanguagesPluralForms)
{
    struct Case {
        const char* code;
        std::int64_t waiting;
        std::int64_t refused;
        const char* text;
    };
    // With both counts above zero, the noun follows the refused one: 3 waiting and 1 refused gives
    // "1 Eintrag", 1 waiting and 5 refused gives "5 Einträge", and the waiting count follows as a
    // bare number.
    const Case cases[] = {
        {"de", 1, 0, "Protokoll: 1 Eintrag noch nicht auf dem Server"},
        {"de", 2, 0, "Protokoll: 2 Einträge noch nicht auf dem Server"},
        {"de", 0, 1, "Protokoll: 1 Eintrag vom Server abgelehnt"},
        {"de", 3, 1, "Protokoll: 1 Eintrag vom Server abgelehnt, 3 noch nicht auf dem Server"},
        {"de", 1, 5, "Protokoll: 5 Einträge vom Server abgelehnt, 1 noch nicht auf dem Server"},
        {"fr", 1, 0, "Registre\u00a0: 1 entrée pas encore sur le serveur"},
        {"fr", 0, 2, "Registre\u00a0: 2 entrées refusées par le serveur"},
        {"es", 1, 0, "Registro: 1 entrada aún no está en el servidor"},
        {"es", 0, 4, "Registro: 4 entradas rechazadas por el servidor"},
        {"", 1, 0, "Record: 1 entry not yet on the server"},
        {"", 0, 2, "Record: 2 entries refused by the server"},
    };
    for (const Case& c : cases) {
        // A local of the loop body, so each language is removed before the next row installs its
        // own.
        const InstalledLanguage language(c.code);
        RecordModel record;
        record.UploadBegun("postgresql://bay1@records/w");
        UploadOutcome outcome;
        outcome.waiting = c.waiting;
        outcome.refused = c.refused;
        record.UploadEnded(outcome, std::chrono::system_clock::now());
        EXPECT_EQ(TRecordUploader::StatusText(record), QString::fromUtf8(c.text)) << c.code << " " << c.waiting;
    }
}

}  // namespace
}  // namespace diag::test
