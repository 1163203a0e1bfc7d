#pragma once
// The windows of the setup certificate: its print preview, with Print and
// Save as PDF, and the form that names the workshop.

#include "core/certificate.h"
#include "core/workshop.h"
#include "dialogs.h"

#include <optional>

class QWidget;

namespace diag {

// Shows the certificate in a print preview (QPrintPreviewDialog) on the
// locale's paper: "Print..." (Ctrl+P) prints it on a QPrinter, "Save as
// PDF..." (Ctrl+S) writes it with QPdfWriter to a file chosen with
// `dialogs`; both are buttons below the page, in the Tab order. Esc closes
// it. Returns when closed.
void RunCertificatePreview(const Certificate& certificate, std::int64_t entryId, Dialogs& dialogs,
                           QWidget* parent);

// Writes the certificate's PDF to `file`, replacing it only once the new
// file is whole. Throws fileio::IoError.
void SaveCertificatePdf(const Certificate& certificate, const QString& file);

// The workshop's name, address and phone, edited; nullopt when cancelled.
// With `recordServer`, the record server's URL is edited too, in place,
// and with `recordWeb` the public address of the record's web.
std::optional<Workshop> EditWorkshop(const Workshop& workshop, QWidget* parent, std::string* recordServer = nullptr,
                                     std::string* recordWeb = nullptr);

}  // namespace diag
