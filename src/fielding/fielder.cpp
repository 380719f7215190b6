/*
 * Instantiates the whole fielder template with the rows of `Fielder`.
 */
#include "fielding/fielder.h"

namespace game {

template class FielderBase<Fielder, FielderRows>;

}  // namespace game
