/*
 * Turns the exception that RunGuarded has caught into text and passes it to the Failure dialog.
 */
#include "error_handler.h"

#include "core/core_error.h"
#include "translations.h"

#include <QCoreApplication>

#include <stdexcept>

namespace diag {

QString WordedError(const std::exception& error)
{
    // The pointer form of the cast gives null for other errors instead of throwing.
    if (const auto* core = dynamic_cast<const CoreError*>(&error)) {
        return QString::fromStdString(ErrorText(core->pieces(), CurrentCertificateLanguage()));
    }
    return QString::fromUtf8(error.what());
}

void ReportFailure(Dialogs& dialogs, const std::exception_ptr& error)
{
    QString text;
    try {
        // Rethrowing makes the exception's type visible to the catch clauses; `error` must not be
        // null.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        text = WordedError(e);
    } catch (...) {
        // Reached by thrown objects not derived from std::exception, such as an int.
        text = QCoreApplication::translate("Diagnosis", "Unknown error");
    }
    // A failure while reporting must not escape into the event loop.
    try {
        dialogs.Failure(text);
    } catch (...) {
    }
}

}  // namespace diag
