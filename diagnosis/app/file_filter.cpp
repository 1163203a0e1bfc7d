/*
 * Rewrites each pair of description and patterns into one Qt filter entry, making sure that the
 * brackets in its text hold the patterns separated by spaces.
 */
#include "file_filter.h"

#include <QStringList>

namespace diag {

QString QtFileFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    // A last part without a partner is dropped, and an empty filter gives an empty string.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        const QString patternText = parts[i + 1].trimmed();
        QStringList patterns;
        for (const QString& p : patternText.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString pattern = p.trimmed();
            patterns << (pattern == QStringLiteral("*.*") ? QStringLiteral("*") : pattern);
        }
        const QString joined = patterns.join(QLatin1Char(' '));
        // A description that already names its patterns in brackets gets
        // them in Qt's form, otherwise they are added.
        const QString shown = QLatin1Char('(') + patternText + QLatin1Char(')');
        // For example, "All files (*.*)|*.*" becomes "All files (*)".
        const qsizetype at = description.lastIndexOf(shown);
        if (at >= 0) {
            description.replace(at, shown.size(), QLatin1Char('(') + joined + QLatin1Char(')'));
        } else {
            const qsizetype open = description.lastIndexOf(QLatin1Char('('));
            // Closing brackets with other text are replaced, since Qt takes the patterns from
            // them: "Text (txt)|*.txt" becomes "Text (*.txt)".
            if (open >= 0 && description.endsWith(QLatin1Char(')'))) {
                description = description.left(open).trimmed();
            }
            description += QStringLiteral(" (") + joined + QLatin1Char(')');
        }
        out << description;
    }
    return out.join(QStringLiteral(";;"));
}

}  // namespace diag
