#include "qt_dialogs.h"

#include "application_setup.h"
#include "file_filter.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>

namespace diag {

namespace {

void ShowBox(QWidget* parent, QMessageBox::Icon icon, const QString& caption, const QString& text)
{
    QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
    box.exec();
}

std::optional<QString> RunFileDialog(QWidget* parent, const FileDialogRequest& request,
                                     bool save)
{
    QFileDialog dialog(parent, request.title, request.initialDir);
    // Qt wants one list item per filter, so "A (*.a);;B (*.b)" becomes two.
    dialog.setNameFilters(QtFileFilter(request.filter).split(QStringLiteral(";;")));
    // Qt appends this to a name typed without a suffix: "car" with "txt" gives "car.txt".
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // The option is the negative of the request: confirmOverwrite true leaves Qt's own
        // question on.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        // A name that does not exist yet is accepted; opening it then fails
        // with a file error.
        dialog.setFileMode(QFileDialog::AnyFile);
    }
    if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) return std::nullopt;
    return files.first();
}

}  // namespace

bool QtDialogs::Confirm(const QString& question)
{
    QMessageBox box(QMessageBox::Question, QCoreApplication::translate("QtDialogs", "Confirm"), question,
                    QMessageBox::Yes | QMessageBox::No, parent_);
    // Enter answers Yes; Escape or closing the box gives No, hence false.
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

bool QtDialogs::Warning(const QString& question)
{
    QMessageBox box(QMessageBox::Warning, QCoreApplication::translate("QtDialogs", "Warning"), question, QMessageBox::Yes | QMessageBox::No,
                    parent_);
    // Unlike in Confirm, Enter answers No, so going on takes a deliberate choice.
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void QtDialogs::Error(const QString& text)
{
    ShowBox(parent_, QMessageBox::Critical, QCoreApplication::translate("QtDialogs", "Error"), text);
}

void QtDialogs::Message(const QString& text)
{
    ShowBox(parent_, QMessageBox::NoIcon, kApplicationTitle, text);
}

// Differs from Error in the caption only: the program's title.
void QtDialogs::Failure(const QString& text)
{
    ShowBox(parent_, QMessageBox::Critical, kApplicationTitle, text);
}

std::optional<QString> QtDialogs::Input(const QString& caption, const QString& prompt,
                                        const QString& initial, int maxLength)
{
    QInputDialog dialog(parent_);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(initial);
    if (maxLength > 0) {
        if (auto* edit = dialog.findChild<QLineEdit*>()) {
            edit->setMaxLength(maxLength);
            // The box takes no more: a longer paste or more typing is cut,
            // and the box says so instead of dropping it without a word.
            QObject::connect(edit, &QLineEdit::inputRejected, &dialog, [&dialog, prompt, maxLength] {
                dialog.setLabelText(prompt + QLatin1Char('\n') +
                                    QCoreApplication::translate("QtDialogs", "The box takes at most %n characters; the rest was cut.",
                                                                nullptr, maxLength));
            });
        }
    }
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue();
}

std::optional<VehicleNames> QtDialogs::Vehicle(const VehicleDialogRequest& request)
{
    QDialog dialog(parent_);
    dialog.setObjectName(QStringLiteral("FrmVehicle"));
    dialog.setWindowTitle(request.caption);
    auto* form = new QFormLayout(&dialog);  // owned by the dialog
    const auto line = [&](const QString& prompt, const QString& text, const char* name) {
        auto* edit = new QLineEdit(text);  // owned by the form
        edit->setObjectName(QString::fromLatin1(name));
        if (request.maxLength > 0) edit->setMaxLength(request.maxLength);
        auto* label = new QLabel(prompt);  // owned by the form
        label->setBuddy(edit);
        label->setWordWrap(true);
        form->addRow(label, edit);
        return edit;
    };
    QLineEdit* vehicle = line(request.vehiclePrompt, request.initial.vehicle, "EdtVehicle");
    QLineEdit* fleet = line(request.fleetPrompt, request.initial.fleet, "EdtFleet");
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);  // owned by the form
    form->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return VehicleNames{vehicle->text(), fleet->text()};
}

std::optional<QString> QtDialogs::SaveFile(const FileDialogRequest& request)
{
    return RunFileDialog(parent_, request, true);
}

std::optional<QString> QtDialogs::OpenFile(const FileDialogRequest& request)
{
    return RunFileDialog(parent_, request, false);
}

void QtDialogs::About(const QString& text)
{
    ShowBox(parent_, QMessageBox::Information, QCoreApplication::translate("QtDialogs", "Information"), text);
}

}  // namespace diag
