#include "error_handler.h"

#include <QCoreApplication>

#include <stdexcept>

namespace diag {

void ReportFailure(Dialogs& dialogs, const std::exception_ptr& error)
{
    QString text;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        text = QString::fromUtf8(e.what());
    } catch (...) {
        text = QCoreApplication::translate("Diagnosis", "Unknown error");
    }
    // A failure while reporting must not escape into the event loop.
    try {
        dialogs.Failure(text);
    } catch (...) {
    }
}

}  // namespace diag
