#include "assets/assets.h"

#include <QtGlobal>

// Q_INIT_RESOURCE expands to a declaration that must be at global scope.
static void InitAssetsResource() { Q_INIT_RESOURCE(assets); }

namespace diag {

void InitAssets() { InitAssetsResource(); }

}  // namespace diag
