#include "fielding/fielde.h"

namespace game {

// Compiled once here, whole, rather than piecemeal where it is used.
template class FielderBase<Fielde, FieldeRows>;

}  // namespace game
