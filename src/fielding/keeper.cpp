/*
 * Forces the balling keeper's whole template base to be compiled here.
 */
#include "fielding/keeper.h"

namespace game {

template class KeeperBase<keeper, keeperRows>;

}  // namespace game
