/*
 * Explicitly instantiates every member of the batting keeper's template base.
 */
#include "fielding/keepe.h"

namespace game {

template class KeeperBase<keepe, keepeRows>;

}  // namespace game
