/*
 * Defines the link's log category, silent below warnings until a filter rule enables it, and makes
 * raw frames readable.
 */
#include "link_log.h"

namespace trip {

Q_LOGGING_CATEGORY(lcLink, "trip.link", QtWarningMsg)

QString Printable(std::string_view bytes)
{
    QString text;
    // Unsigned, so that byte 0xe9 comes out as <e9> and not as a negative number.
    for (const unsigned char c : bytes) {
        if (c == 0x02)
            text += QLatin1String("<STX>");
        else if (c == '\n')
            text += QLatin1String("<LF>");
        else if (c < 0x20 || c > 0x7e)
            text += QStringLiteral("<%1>").arg(c, 2, 16, QLatin1Char('0'));
        else
            text += QLatin1Char(static_cast<char>(c));
    }
    return text;
}

void EnableLinkLog()
{
    QLoggingCategory::setFilterRules(QStringLiteral("trip.link.debug=true"));
}

}  // namespace trip
