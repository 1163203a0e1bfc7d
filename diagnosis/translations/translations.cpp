#include "translations.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QRegularExpression>

#include <cstdlib>

#include "config_file.h"
#include "language_choice.h"

namespace diag {

namespace {

Q_LOGGING_CATEGORY(lcLanguage, "hexor.language", QtWarningMsg)

const QString kResourceFolder = QStringLiteral(":/i18n");

// Qt's texts of the dialogs and the print preview.
std::unique_ptr<QTranslator> QtOwnTranslator(const QLocale& locale)
{
    auto translator = std::make_unique<QTranslator>();
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
        qCInfo(lcLanguage) << "No Qt translations for" << locale.name() << "in" << folder;
        return nullptr;
    }
    return translator;
}

QString DateTimeFormat(const QLocale& locale, bool seconds = true)
{
    QString date = locale.dateFormat(QLocale::ShortFormat);
    if (!date.contains(QStringLiteral("yyyy"))) date.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    const bool hours24 = locale.timeFormat(QLocale::ShortFormat).contains(QLatin1Char('H'));
    if (!seconds) return date + (hours24 ? QStringLiteral(" HH:mm") : QStringLiteral(" h:mm AP"));
    return date + (hours24 ? QStringLiteral(" HH:mm:ss") : QStringLiteral(" h:mm:ss AP"));
}

}  // namespace

std::vector<std::string> ShippedLanguages()
{
    std::vector<std::string> codes;
    const QStringList files = QDir(kResourceFolder).entryList({QStringLiteral("diagnosis_*.qm")}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        // The prefix "diagnosis_" has 10 characters and ".qm" has 3: "diagnosis_de.qm" is 15 long,
        // so 2 characters from position 10 give "de".
        codes.push_back(file.mid(10, file.size() - 13).toStdString());
    }
    return codes;
}

std::string LanguageToShow(const std::filesystem::path& configFile)
{
    const std::string chosen = ConfigFile(configFile).ReadString(kLanguageSection, kLanguageKey, "");
    return EffectiveLanguage(
        chosen, [](const char* name) { return std::getenv(name); }, ShippedLanguages());
}

QLocale LocaleOfLanguage(const std::string& code)
{
    if (code.empty()) return QLocale::c();
    const QLocale system = QLocale::system();
    const QLocale language(QString::fromStdString(code));
    return system.language() == language.language() ? system : language;
}

InstalledLanguage::InstalledLanguage(const std::string& code)
{
    if (code.empty()) return;
    auto own = std::make_unique<QTranslator>();
    const QString file = kResourceFolder + QStringLiteral("/diagnosis_") + QString::fromStdString(code) +
                         QStringLiteral(".qm");
    if (!own->load(file)) {
        qCWarning(lcLanguage) << "No translation" << file;
        return;
    }
    // Set only once the file has loaded, so code() stays empty when the texts remain English.
    code_ = code;
    // Qt asks the translator installed last first, so the program's own goes in after Qt's and
    // wins where both know a text. The application does not own them; translators_ keeps them
    // alive.
    if (std::unique_ptr<QTranslator> qt = QtOwnTranslator(LocaleOfLanguage(code))) {
        QCoreApplication::installTranslator(qt.get());
        translators_.push_back(std::move(qt));
    }
    QCoreApplication::installTranslator(own.get());
    translators_.push_back(std::move(own));
}

InstalledLanguage::~InstalledLanguage()
{
    for (const std::unique_ptr<QTranslator>& translator : translators_) {
        QCoreApplication::removeTranslator(translator.get());
    }
}

CertificateLanguage InstalledLanguage::ForCertificate() const
{
    return CertificateLanguageOf(LocaleOfLanguage(code_));
}

// Each translation turns the source text "en" into its own code. With none installed "en" comes
// back unchanged and becomes the empty code.
std::string CurrentLanguage()
{
    //: The code of this translation's language, as in its file's name: de, fr, es.
    const QString code = QCoreApplication::translate("Language", "en");
    return code == QStringLiteral("en") ? std::string() : code.toStdString();
}

CertificateLanguage CurrentCertificateLanguage() { return CertificateLanguageOf(LocaleOfLanguage(CurrentLanguage())); }

QString DateTimeInLanguage(const QDateTime& moment, bool seconds)
{
    const std::string code = CurrentLanguage();
    if (code.empty()) return moment.toString(seconds ? QStringLiteral("yyyy-MM-dd HH:mm:ss") : QStringLiteral("yyyy-MM-dd HH:mm"));
    const QLocale locale = LocaleOfLanguage(code);
    return locale.toString(moment, DateTimeFormat(locale, seconds));
}

QLocale WindowLocale() { return LocaleOfLanguage(CurrentLanguage()); }

QString NumberInLanguage(double value, int decimals) { return WindowLocale().toString(value, 'f', decimals); }

QString NumbersInLanguage(const QString& text)
{
    const QString point = WindowLocale().decimalPoint();
    if (point == QStringLiteral(".")) return text;
    static const QRegularExpression kDecimal(QStringLiteral("(?<=\\d)\\.(?=\\d)"));
    QString shown = text;
    return shown.replace(kDecimal, point);
}

// Translates only the leading name and appends the rest as it is: "failed: E07" keeps ": E07".
// This relies on OutcomeText starting with OutcomeName.
QString OutcomeInLanguage(const HistoryEntry& entry)
{
    const std::string name = OutcomeName(entry.outcome);
    const std::string text = OutcomeText(entry);
    return QCoreApplication::translate("Outcome", name.c_str()) + QString::fromStdString(text.substr(name.size()));
}

CertificateLanguage CertificateLanguageOf(const QLocale& locale)
{
    if (locale.language() == QLocale::C) return {};
    CertificateLanguage language;
    // Looks the text up at each call, so it follows the translators installed at that time; the
    // two functions below hold their own copy of the locale.
    language.translate = [](const char* context, const char* english) {
        return QCoreApplication::translate(context, english).toStdString();
    };
    language.decimal = [locale](double value, int decimals) {
        return locale.toString(value, 'f', decimals).toStdString();
    };
    language.dateTime = [locale](int year, int month, int day, int hour, int minute, int second) {
        const QDateTime moment(QDate(year, month, day), QTime(hour, minute, second));
        return locale.toString(moment, DateTimeFormat(locale)).toStdString();
    };
    return language;
}

}  // namespace diag
