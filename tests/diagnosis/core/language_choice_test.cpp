// The language of the program's texts chosen from the locale's variables,
// as gettext chooses, and the certificate's texts, numbers and dates given
// to a language.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

#include "certificate.h"
#include "language_choice.h"

namespace diag {
namespace {

// Checks how the program picks the language of its texts and how a certificate is rendered in it.
// The locale cases feed a fake environment to LanguageFromLocale, and EffectiveLanguage is then
// tried with a kept choice laid over such an environment. The certificate tests build one failed
// history entry and pass it to MakeCertificate twice, with a language that marks whatever it
// handles and with none. The expected strings depend on the exact numbers in that entry.
const std::vector<std::string> kShipped = {"de", "es", "fr"};

struct LocaleCase {
    // Also becomes the test's suffix in gtest, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    std::map<std::string, std::string> environment;
    std::string expected;  // "" for English
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of LocaleCase.
// Without it a failure would print the parameter as raw bytes.
void PrintTo(const LocaleCase& c, std::ostream* os) { *os << c.name; }

// With LANGUAGE "pt_BR:es:fr", pt_BR is not in kShipped and es is, so the result is "es". With
// "en:fr" the search stops at en and gives "", although fr is shipped.
const LocaleCase kLocaleCases[] = {
    {"NothingSet", {}, ""},
    {"LangGerman", {{"LANG", "de_DE.UTF-8"}}, "de"},
    {"LanguageListFirst", {{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "fr"}}, "fr"},
    {"LanguageListSkipsUnshipped", {{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "pt_BR:es:fr"}}, "es"},
    {"LanguageListEnglishEndsSearch", {{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "en:fr"}}, ""},
    {"LanguageListNoneShippedFallsToLocale", {{"LANG", "fr_CA.UTF-8"}, {"LANGUAGE", "pt:it"}}, "fr"},
    {"LcAllBeforeLcMessagesBeforeLang",
     {{"LC_ALL", "es_ES.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}, {"LANG", "de_DE.UTF-8"}},
     "es"},
    {"LcMessagesBeforeLang", {{"LC_MESSAGES", "fr_FR.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, "fr"},
    {"EmptyVariablesAreNotSet", {{"LC_ALL", ""}, {"LANG", "de_AT.UTF-8"}}, "de"},
    {"CLocaleIgnoresLanguage", {{"LC_ALL", "C"}, {"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "de"}}, ""},
    {"CUtf8IgnoresLanguage", {{"LANG", "C.UTF-8"}, {"LANGUAGE", "fr"}}, ""},
    {"PosixIsEnglish", {{"LANG", "POSIX"}}, ""},
    {"LanguageWithoutLocaleIsIgnored", {{"LANGUAGE", "de"}}, ""},
    {"UnshippedLocaleIsEnglish", {{"LANG", "pt_BR.UTF-8"}}, ""},
    {"EnglishLocaleIsEnglish", {{"LANG", "en_GB.UTF-8"}}, ""},
    {"ModifierAndCodeset", {{"LANG", "de_DE@euro"}}, "de"},
};

class LocaleChoiceTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleChoiceTest, FollowsGettextsOrder)
{
    const LocaleCase& c = GetParam();
    // Stands in for getenv: null for a variable that is not set, but a pointer to "" for one set
    // empty, which the EmptyVariablesAreNotSet case relies on. The pointers stay valid because the
    // map belongs to the test's parameter.
    const auto environment = [&c](const char* name) -> const char* {
        const auto found = c.environment.find(name);
        return found == c.environment.end() ? nullptr : found->second.c_str();
    };
    EXPECT_EQ(LanguageFromLocale(environment, kShipped), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, LocaleChoiceTest, ::testing::ValuesIn(kLocaleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LanguageChoiceTest, TheChoiceKeptOverridesTheLocale)
{
    const auto german = [](const char* name) -> const char* {
        return std::string(name) == "LANG" ? "de_DE.UTF-8" : nullptr;
    };
    EXPECT_EQ(EffectiveLanguage("fr", german, kShipped), "fr");
    // A kept "en" is a choice too: it gives "" for English and does not fall through to the German
    // locale, as the empty choice below does.
    EXPECT_EQ(EffectiveLanguage("en", german, kShipped), "");
    EXPECT_EQ(EffectiveLanguage("", german, kShipped), "de");
    // A language no longer shipped (an edited file) follows the locale.
    EXPECT_EQ(EffectiveLanguage("it", german, kShipped), "de");
}

TEST(FillInTest, ReplacesNumberedPlaceholdersInAnyOrder)
{
    EXPECT_EQ(FillIn("%2 before %1", {"a", "b"}), "b before a");
    // A percent sign without a digit after it is ordinary text, and a number beyond the values
    // given stays as written.
    EXPECT_EQ(FillIn("100% of %1", {"x"}), "100% of x");
    EXPECT_EQ(FillIn("%3 stays", {"a"}), "%3 stays");
    EXPECT_EQ(FillIn("ends in %", {}), "ends in %");
}

HistoryEntry FailedEntry()
{
    HistoryEntry e;
    e.id = 7;
    e.timeMs = 1'781'449'871'000;  // 2026-06-14T15:11:11Z
    e.utcOffsetSeconds = 2 * 3600;
    e.tool = "Diagnosis";
    e.user = "ann";
    e.vehicle = "AB 123 CD";
    e.before = FactoryDefaults();
    SetupRecord after = FactoryDefaults();
    // The only register that differs from the factory defaults. The raw 64 reads as 3.20 V, so one
    // step is 0.05 V.
    after[reg::kFuelFirst + 1] = 64;  // 3.20 V at the first point
    e.after = after;
    e.outcome = Outcome::kFailed;
    e.failedRegisters = {23};
    return e;
}

// Every text of the certificate goes through the language: a language that
// marks what it translates shows none left unmarked.
TEST(CertificateLanguageTest, EveryTextGoesThroughTheLanguage)
{
    CertificateLanguage marked;
    marked.translate = [](const char* context, const char* english) {
        return std::string("<") + context + ":" + english + ">";
    };
    // std::to_string(3.2) is "3.200000" and its first four characters are "3.20", so the
    // certificate shows "D3.20/2 V". The cut suits values with one digit before the point.
    marked.decimal = [](double value, int decimals) { return "D" + std::to_string(value).substr(0, 4) + "/" + std::to_string(decimals); };
    marked.dateTime = [](int y, int m, int d, int h, int mi, int s) {
        return "T" + std::to_string(d) + "." + std::to_string(m) + "." + std::to_string(y) + " " + std::to_string(h) +
               ":" + std::to_string(mi) + ":" + std::to_string(s);
    };
    const Certificate c = MakeCertificate(FailedEntry(), {"Works", "", "0113"}, marked);
    EXPECT_EQ(c.title, "<Certificate:Setup certificate>");
    EXPECT_EQ(c.alert.rfind("<Certificate:THIS WRITE FAILED", 0), 0U) << c.alert;
    EXPECT_EQ(c.workshop.back(), "<Certificate:Phone 0113>") << "placeholders are filled after translating";
    for (const CertificateSection& section : c.sections) {
        EXPECT_EQ(section.title.front(), '<') << section.title;
        for (const CertificateField& field : section.fields) EXPECT_EQ(field.label.front(), '<') << field.label;
    }
    // 15:11:11 UTC plus the entry's 7200 seconds is 17:11:11. The language formats only the date
    // and time; the offset in brackets follows its result unmarked.
    EXPECT_EQ(c.sections[0].fields[3].value, "T14.6.2026 17:11:11 (UTC+02:00)");
    EXPECT_EQ(c.sections[1].fields[1].value, "<Units:Meter>");
    EXPECT_EQ(c.fuelPoints[0].volts, "D3.20/2 V");
    EXPECT_EQ(c.registers[0].group, "<Registers:Calibration constant for distance>");
    // The nested marks show two translations: the outcome's word first, then the sentence around
    // it, with the word and E23 filled in afterwards.
    EXPECT_EQ(c.outcome, "<Certificate:Outcome: <Outcome:failed>: E23>");
    EXPECT_EQ(c.signatureLines, (std::vector<std::string>{"<Certificate:Installer's signature>", "<Certificate:Date>"}));
}

TEST(CertificateLanguageTest, WithoutALanguageTheTextsAreTheProgramsOwn)
{
    const Certificate c = MakeCertificate(FailedEntry(), {"Works", "", "0113"});
    EXPECT_EQ(c.title, "Setup certificate");
    EXPECT_EQ(c.workshop.back(), "Phone 0113");
    EXPECT_EQ(c.sections[0].fields[3].value, "2026-06-14 17:11:11 (UTC+02:00)");
    EXPECT_EQ(c.fuelPoints[0].volts, "3.20 V");
    EXPECT_EQ(c.outcome, "Outcome: failed: E23");
    EXPECT_EQ(c.entry, "Entry 7 of the workshop's record");
}

}  // namespace
}  // namespace diag
