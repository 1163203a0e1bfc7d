#pragma once
// Paints a setup certificate as a document on the pages of a paged device:
// a QPdfWriter for a file, a QPrinter for the printer and its preview.
//
//   QPdfWriter pdf(&buffer);
//   diag::PaintCertificate(pdf, certificate);  // page size and margins set here

#include <QByteArray>
#include <QLocale>
#include <QPageSize>
#include <QString>

#include <vector>

#include "certificate.h"

class QPagedPaintDevice;

namespace diag {

// Letter where the locale measures in US units, A4 elsewhere.
QPageSize CertificatePageSize(const QLocale& locale = QLocale::system());

// Sets the device's page size (CertificatePageSize()) and margins, then
// paints the certificate: one page where it fits, two at most. Returns the
// number of pages painted, 0 when the device could not be painted on.
// Each table column is as wide as its title and cells ask for where the
// table has the room; `cut`, when given, receives every table text that was
// drawn cut at its cell's edge all the same.
int PaintCertificate(QPagedPaintDevice& device, const Certificate& certificate, std::vector<QString>* cut = nullptr);
// As PaintCertificate, keeping the page size the device was given (a
// printer whose paper the user chose).
int PaintCertificateOnPageSize(QPagedPaintDevice& device, const Certificate& certificate,
                               std::vector<QString>* cut = nullptr);

// The certificate as a PDF document, painted with QPdfWriter; empty when
// it could not be painted. Needs a QGuiApplication (fonts).
QByteArray CertificatePdf(const Certificate& certificate);

}  // namespace diag
