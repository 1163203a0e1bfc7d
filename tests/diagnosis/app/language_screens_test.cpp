// The window in German, French and Spanish with a refused input, the
// connection report and the setup table open: nothing on screen, in its
// messages or on the clipboard is a text of the English source.

#include "window_fixture.h"

#include "connection_report_window.h"
#include "frm_setup_table.h"
#include "translations.h"

#include <QAbstractButton>
#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QTableWidget>
#include <QXmlStreamReader>

#include <set>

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

QString WithoutAccessKeys(QString text) { return text.remove(QRegularExpression(QStringLiteral("&(?![A-Za-z]+;)"))); }

// The English sources of a translation whose translation differs from
// them: a text on screen equal to one of them, or holding a long piece of
// one, was not translated.
std::set<QString> EnglishSources(const QString& language)
{
    QFile file(QStringLiteral(HEXOR_TRANSLATIONS_DIR "/diagnosis_%1.ts").arg(language));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    std::set<QString> sources;
    QXmlStreamReader xml(&file);
    QString source;
    while (!xml.atEnd()) {
        if (!xml.readNextStartElement()) continue;
        if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            const QString translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            if (WithoutAccessKeys(translation).trimmed() != WithoutAccessKeys(source).trimmed())
                sources.insert(WithoutAccessKeys(source).trimmed());
        }
    }
    return sources;
}

// The pieces between the placeholders of a source, where long enough to
// be English only.
QStringList LongPieces(const QString& source)
{
    QStringList pieces;
    for (const QString& piece : source.split(QRegularExpression(QStringLiteral("%[0-9n]")))) {
        if (piece.trimmed().size() >= 18) pieces << piece.trimmed();
    }
    return pieces;
}

class LanguageScreensTest : public WindowTest, public ::testing::WithParamInterface<const char*> {
protected:
    void Collect(const QString& where, const QString& text)
    {
        for (const QString& line : text.split(QLatin1Char('\n'))) {
            for (const QString& cell : line.split(QLatin1Char('\t'))) {
                if (!cell.trimmed().isEmpty()) shown.push_back({where, WithoutAccessKeys(cell).trimmed()});
            }
        }
    }
    void CollectWidgets(QWidget* top)
    {
        Collect(QStringLiteral("title"), top->windowTitle());
        for (QLabel* label : top->findChildren<QLabel*>()) {
            if (label->isVisibleTo(top)) Collect(label->objectName(), label->text());
        }
        for (QAbstractButton* button : top->findChildren<QAbstractButton*>()) {
            if (button->isVisibleTo(top)) Collect(button->objectName(), button->text() + "\n" + button->toolTip());
        }
        for (QTableWidget* table : top->findChildren<QTableWidget*>()) {
            for (int c = 0; c < table->columnCount(); ++c) {
                if (QTableWidgetItem* h = table->horizontalHeaderItem(c)) Collect(QStringLiteral("header"), h->text());
            }
            for (int r = 0; r < table->rowCount(); ++r) {
                for (int c = 0; c < table->columnCount(); ++c) {
                    if (QTableWidgetItem* item = table->item(r, c))
                        Collect(table->objectName(), item->text() + "\n" + item->toolTip());
                }
            }
        }
    }

    std::unique_ptr<InstalledLanguage> language;
    std::vector<std::pair<QString, QString>> shown;  // where, text
};

TEST_P(LanguageScreensTest, NoTextOfTheEnglishSourceIsShown)
{
    const QString code = QString::fromLatin1(GetParam());
    language = std::make_unique<InstalledLanguage>(GetParam());
    ASSERT_EQ(CurrentLanguage(), GetParam());
    StartInstrument();
    CreateWindow();
    search->state = Connected();
    window->TmrStartTimer();
    ASSERT_TRUE(window->TripSetupRead());

    // A refused input, a unit changed (so that a check fails) and the
    // fuel level as the instrument gives it.
    dialogs.inputs = {QStringLiteral("-2,5")};
    window->LblCalTimeClick();
    window->LblDistUnitClick();
    window->TimerFuelTimer();
    // A report with outcomes that carry details and some that do not.
    search->report = "COM1\t/dev/ttyS0\tbusy (held by minicom, process 4711)\nCOM2\t/dev/ttyS1\tabsent\n"
                     "COM3\t/dev/ttyS2\tsilent\nCOM4\t/dev/ttyUSB0\ttripmeter found\n";
    Trigger("ConnectionReport");
    auto* report = Find<TConnectionReportWindow>("FrmConnectionReport");
    ASSERT_NE(report, nullptr);
    report->Refresh();
    Trigger("MnuSetupTable");
    auto* table = Find<TFrmSetupTable>("FrmSetupTable");
    ASSERT_NE(table, nullptr);

    for (const auto& [kind, text] : dialogs.shown) Collect(QString::fromStdString(kind), text);
    ASSERT_FALSE(dialogs.Texts("Failure").empty()) << "the input was not refused";
    CollectWidgets(window.get());
    CollectWidgets(report);
    CollectWidgets(table);
    table->findChild<QAbstractButton*>(QStringLiteral("BtnCopy"))->click();
    Collect(QStringLiteral("setup table's copy"), QGuiApplication::clipboard()->text());
    report->findChild<QAbstractButton*>(QStringLiteral("CopyReport"))->click();
    Collect(QStringLiteral("report's copy"), QGuiApplication::clipboard()->text());
    for (QAction* action : window->findChildren<QAction*>()) Collect(QStringLiteral("menu"), action->text());

    const std::set<QString> english = EnglishSources(code);
    ASSERT_GT(english.size(), 300U);
    // What the review found in English, also where the whole text differs.
    const QStringList leaks = {QStringLiteral("is not a valid integer value"), QStringLiteral("s/24 hrs"),
                               QStringLiteral("at reading"), QStringLiteral("Point 1: volume"),
                               QStringLiteral("tripmeter found"),
                               QStringLiteral("held by"), QStringLiteral("Default values"),
                               QStringLiteral("Units not default"), QStringLiteral("registers differ")};
    // The fuel level's decimal point is the language's.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("\\d,\\d L")).match(Caption("LblFuelLevel")).hasMatch())
        << Caption("LblFuelLevel").toStdString();
    int texts = 0;
    for (const auto& [where, text] : shown) {
        ++texts;
        // Two letters are no English ("en" is a word of the French
        // header "Valeur en mémoire" as well as a source).
        if (text.size() > 2) {
            EXPECT_EQ(english.count(text), 0U) << where.toStdString() << ": " << text.toStdString();
        }
        for (const QString& leak : leaks)
            EXPECT_FALSE(text.contains(leak)) << where.toStdString() << ": " << text.toStdString();
        for (const QString& source : english) {
            for (const QString& piece : LongPieces(source))
                EXPECT_FALSE(text.contains(piece)) << where.toStdString() << ": " << text.toStdString();
        }
    }
    EXPECT_GT(texts, 200);
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageScreensTest, ::testing::Values("de", "fr", "es"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace diag::test
