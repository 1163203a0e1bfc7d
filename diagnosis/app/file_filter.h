#pragma once

#include <QString>

namespace diag {

// Turns a filter of the form "Description|patterns|Description|patterns"
// (patterns separated by ';') into Qt's "Description (patterns);;..." form.
// "*.*" becomes "*", which on this platform also matches names without a dot.
QString QtFileFilter(const QString& filter);

}  // namespace diag
