// FrmMain: View > Language, the language of the window and its
// certificates. The choice is kept in DiagIniFile.ini, section [Language],
// and shown from the next start on: the window's texts are made once.

#include "frm_main.h"

#include "core/config_file.h"
#include "core/language_choice.h"
#include "error_handler.h"
#include "translations.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>

#include <string>
#include <utility>
#include <vector>

namespace diag {

namespace {

// Each language by its own name, so that a user who cannot read the
// window's language still finds theirs; "" follows the system's locale.
std::vector<std::pair<std::string, QString>> LanguageChoices()
{
    std::vector<std::pair<std::string, QString>> choices = {
        {"", QCoreApplication::translate("TFrmMain", "&System language")}, {"en", QStringLiteral("&English")}};
    for (const std::string& code : ShippedLanguages()) {
        if (code == "de") choices.emplace_back(code, QStringLiteral("&Deutsch"));
        if (code == "es") choices.emplace_back(code, QStringLiteral("Españo&l"));
        if (code == "fr") choices.emplace_back(code, QStringLiteral("&Français"));
    }
    return choices;
}

}  // namespace

// Last in the View menu, after the views.
void TFrmMain::BuildLanguageMenu()
{
    auto* view = menuBar()->findChild<QMenu*>(QStringLiteral("View"));
    if (view == nullptr) return;
    view->addSeparator();
    QMenu* menu = view->addMenu(QCoreApplication::translate("TFrmMain", "&Language"));
    menu->setObjectName(QStringLiteral("MnuLanguage"));
    auto* group = new QActionGroup(menu);
    const std::string chosen = ConfigFile(env_.configFile).ReadString(kLanguageSection, kLanguageKey, "");
    for (const auto& [code, caption] : LanguageChoices()) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QStringLiteral("MnuLanguage_") + QString::fromStdString(code.empty() ? "system" : code));
        action->setCheckable(true);
        action->setChecked(code == chosen);
        action->setData(QString::fromStdString(code));
        group->addAction(action);
    }
    connect(group, &QActionGroup::triggered, this, [this](const QAction* action) {
        const std::string code = action->data().toString().toStdString();
        RunGuarded(*env_.dialogs, [this, &code] {
            ConfigFile(env_.configFile).WriteString(kLanguageSection, kLanguageKey, code);
            env_.dialogs->Message(QCoreApplication::translate(
                "TFrmMain", "Diagnosis shows the language chosen from its next start on."));
        });
    });
}

}  // namespace diag
