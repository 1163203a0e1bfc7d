// The link's logging category "trip.link": frames sent and received, lines
// dropped, open errors, timeouts and hang-ups. Off by default; turned on with
// QT_LOGGING_RULES="trip.link.debug=true" or EnableLinkLog().
#pragma once

#include <QLoggingCategory>
#include <QString>

#include <string_view>

namespace trip {

Q_DECLARE_LOGGING_CATEGORY(lcLink)

// Control characters and bytes above 126 written as <STX>, <LF> or <hex>.
QString Printable(std::string_view bytes);

// Turns the link's log on for the whole process.
void EnableLinkLog();

}  // namespace trip
