#pragma once

// The program's one error handler. Every menu, click and timer handler runs
// inside it: an exception stops the handler where it was and its text is
// shown in a message box; whatever the handler did before stays done.

#include "dialogs.h"

#include <exception>
#include <utility>

namespace diag {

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
