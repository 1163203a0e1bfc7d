#pragma once

// The program's one error handler. Every menu, click and timer handler runs
// inside it: an exception stops the handler where it was and its text is
// shown in a message box; whatever the handler did before stays done.

#include "dialogs.h"

#include <QString>

#include <exception>
#include <utility>

namespace diag {

// An error's text in the window's language: the core's errors worded from
// their code, any other as it tells itself.
QString WordedError(const std::exception& error);

void ReportFailure(Dialogs& dialogs, const std::exception_ptr& error);

template <class Handler>
void RunGuarded(Dialogs& dialogs, Handler&& handler)
{
    try {
        std::forward<Handler>(handler)();
    } catch (...) {
        ReportFailure(dialogs, std::current_exception());
    }
}

}  // namespace diag
