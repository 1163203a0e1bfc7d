/*
 * Builds the certificate's preview and the workshop form as modal dialogs on the stack, so each
 * call returns only when its window has closed. In the preview, painting, saving and printing all
 * start from the same certificate: Qt asks for pages through paintRequested, saving makes a
 * separate PDF in memory, and printing sends the previewed pages to the shared printer. The form
 * copies its fields back only after OK. Helpers at the top make the form's rows and the preview's
 * commands.
 */
#include "certificate_dialogs.h"

#include "certificate_painter.h"
#include "core/file_io.h"
#include "error_handler.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeySequence>
#include <QLayout>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QToolBar>

#include <stdexcept>

namespace diag {

namespace {

// Spaces at both ends are dropped, so a field holding only blanks comes back as an empty string.
std::string Utf8(const QLineEdit* edit) { return edit->text().trimmed().toStdString(); }

// The label's ampersand marks its shortcut letter: addRow makes the edit the label's buddy, so Alt
// and that letter move the focus to it. The returned pointer is only for reading the text while
// the form lives.
QLineEdit* AddLine(QFormLayout* form, const QString& label, const std::string& text, const char* name)
{
    auto* edit = new QLineEdit(QString::fromStdString(text));  // owned by the form's widget
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMinimumWidth(320);
    form->addRow(label, edit);
    return edit;
}

// The record server shared by the workshop's PCs (a libpq connection URI;
// the password stays in ~/.pgpass).
QLineEdit* AddRecordServerLine(QFormLayout* form, const std::string& url)
{
    QLineEdit* server = AddLine(form, QCoreApplication::translate("CertificateDialogs", "Record &server:"), url, "EdtRecordServer");
    server->setPlaceholderText(QStringLiteral("postgresql://user@host/database?sslmode=verify-full"));
    server->setToolTip(QCoreApplication::translate("CertificateDialogs", "The PostgreSQL server that keeps the record of all the workshop's PCs; "
                                                                         "empty: this PC's record only. The password goes into ~/.pgpass."));
    return server;
}

// The placeholder shows only while the field is empty and is not part of its text, so an untouched
// empty field gives back an empty address, not the sample.
QLineEdit* AddRecordWebLine(QFormLayout* form, const std::string& address)
{
    QLineEdit* web = AddLine(form, QCoreApplication::translate("CertificateDialogs", "Record's &web address:"), address, "EdtRecordWeb");
    web->setPlaceholderText(QStringLiteral("https://records.example"));
    web->setToolTip(QCoreApplication::translate("CertificateDialogs", "Where anyone holding a certificate can check it against the record; "
                                                                      "certificates of entries on the record server print it with their "
                                                                      "check code, also as a QR code. Empty: no address is printed."));
    return web;
}

}  // namespace

// The whole PDF is made in memory first. An empty result throws before the target is touched, so a
// failed painting leaves an earlier file as it was.
void SaveCertificatePdf(const Certificate& certificate, const QString& file)
{
    const QByteArray pdf = CertificatePdf(certificate);
    if (pdf.isEmpty()) throw fileio::IoError("The certificate could not be painted for " + file.toStdString());
    // The size is passed along because a PDF is binary: a view built from the pointer alone would
    // end at the first zero byte.
    fileio::ReplaceAtomically(file.toStdString(), std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())));
}

namespace {

// "Save as PDF...": the file chosen with `dialogs`, written whole or not at all.
void SaveCertificateAs(const Certificate& certificate, Dialogs& dialogs)
{
    // SaveCertificatePdf reports failure by throwing, and this runs inside a slot, where an
    // exception must not travel on into Qt's event loop.
    RunGuarded(dialogs, [&] {
        FileDialogRequest request;
        request.title = QCoreApplication::translate("CertificateDialogs", "Save setup certificate as PDF");
        request.filter = QCoreApplication::translate("CertificateDialogs", "PDF document (*.pdf)|*.pdf");
        request.defaultSuffix = QStringLiteral("pdf");
        request.fileName = QString::fromStdString(certificate.fileName);
        request.confirmOverwrite = true;
        // No file chosen gives nullopt, and then nothing is painted or written.
        if (const std::optional<QString> file = dialogs.SaveFile(request)) SaveCertificatePdf(certificate, *file);
    });
}

// An action of the preview with its key, and a button for it below the
// page, so that the keyboard reaches it with Tab as well as by its key.
QAction* AddPreviewCommand(QPrintPreviewDialog& preview, QDialogButtonBox& buttons, const QString& caption,
                           const char* name, const QKeySequence& key)
{
    auto* action = new QAction(caption, &preview);  // owned by the preview
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    // A shortcut works only while its action belongs to a widget; adding it to the preview makes
    // the key work anywhere in that window.
    preview.addAction(action);
    QPushButton* button = buttons.addButton(caption, QDialogButtonBox::ActionRole);
    button->setObjectName(QStringLiteral("Btn") + QString::fromLatin1(name));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then save
    // or print without the button having been chosen.
    button->setAutoDefault(false);
    // The ampersand is removed from a copy, since the button needs it in the caption: "&Print..."
    // with Ctrl+P gives the tip "Print... (Ctrl+P)" where keys are named that way.
    button->setToolTip(QStringLiteral("%1 (%2)").arg(QString(caption).remove(QLatin1Char('&')),
                                                     key.toString(QKeySequence::NativeText)));
    // The click only triggers the action, so button, key and tool bar share one signal and the
    // caller connects its work once.
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
    return action;
}

}  // namespace

void RunCertificatePreview(const Certificate& certificate, std::int64_t entryId, Dialogs& dialogs, QWidget* parent)
{
    // Declared before the preview, which keeps a pointer to it and must be destroyed first.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(CertificatePageSize());
    printer.setDocName(QString::fromStdString(certificate.title + ", " + certificate.entry));
    QPrintPreviewDialog preview(&printer, parent);
    preview.setObjectName(QStringLiteral("CertificatePreview"));
    preview.setWindowTitle(QCoreApplication::translate("CertificateDialogs", "Setup certificate, entry %1").arg(entryId));
    // The signal comes whenever the pages are needed, for the first display, after a change of
    // page settings and for printing, so the painting must be repeatable. Capturing the
    // certificate by reference holds because exec() below does not return before the preview is
    // closed.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&certificate](QPrinter* target) { PaintCertificateOnPageSize(*target, certificate); });
    // Below the page, after it in the Tab order; Esc closes the preview.
    auto* buttons = new QDialogButtonBox(&preview);  // owned by the preview
    buttons->setObjectName(QStringLiteral("CertificateButtons"));
    QAction* save = AddPreviewCommand(preview, *buttons, QCoreApplication::translate("CertificateDialogs", "Save as &PDF..."),
                                      "SaveCertificatePdf", QKeySequence(Qt::CTRL | Qt::Key_S));
    QAction* print = AddPreviewCommand(preview, *buttons, QCoreApplication::translate("CertificateDialogs", "&Print..."),
                                       "PrintCertificate", QKeySequence(Qt::CTRL | Qt::Key_P));
    if (preview.layout() != nullptr) preview.layout()->addWidget(buttons);
    QObject::connect(save, &QAction::triggered, &preview, [&] { SaveCertificateAs(certificate, dialogs); });
    QObject::connect(print, &QAction::triggered, &preview, [&] {
        // The dialog writes its choices into the same printer the preview paints on, so
        // pages->print() uses the chosen printer and settings. Cancelling prints nothing.
        QPrintDialog choice(&printer, &preview);
        choice.setObjectName(QStringLiteral("PrintCertificateDialog"));
        if (choice.exec() != QDialog::Accepted) return;
        if (auto* pages = preview.findChild<QPrintPreviewWidget*>()) pages->print();
    });
    // The tool bar is Qt's own and is looked up by type; without one, saving is still reached by
    // the button and the key.
    if (auto* bar = preview.findChild<QToolBar*>()) {
        bar->addSeparator();
        bar->addAction(save);
    }
    preview.exec();
}

// The two pointers are both input and output. A null one leaves its row out of the form; a given
// one supplies the starting text and is overwritten only when the form is accepted.
std::optional<Workshop> EditWorkshop(const Workshop& workshop, QWidget* parent, std::string* recordServer,
                                     std::string* recordWeb)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("FrmWorkshop"));
    dialog.setWindowTitle(QCoreApplication::translate("CertificateDialogs", "Workshop"));
    auto* form = new QFormLayout(&dialog);  // owned by the dialog
    QLineEdit* name = AddLine(form, QCoreApplication::translate("CertificateDialogs", "&Name:"), workshop.name, "EdtWorkshopName");
    QLineEdit* address = AddLine(form, QCoreApplication::translate("CertificateDialogs", "&Address:"), workshop.address, "EdtWorkshopAddress");
    QLineEdit* phone = AddLine(form, QCoreApplication::translate("CertificateDialogs", "&Phone:"), workshop.phone, "EdtWorkshopPhone");
    QLineEdit* server = recordServer != nullptr ? AddRecordServerLine(form, *recordServer) : nullptr;
    QLineEdit* web = recordWeb != nullptr ? AddRecordWebLine(form, *recordWeb) : nullptr;
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);  // owned by the form
    form->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // This return comes before the writes below, so after Cancel or Esc the caller's strings are
    // unchanged.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    if (server != nullptr) *recordServer = Utf8(server);
    if (web != nullptr) *recordWeb = Utf8(web);
    return Workshop{Utf8(name), Utf8(address), Utf8(phone)};
}

}  // namespace diag
