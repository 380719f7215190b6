#pragma once
// The match state that outlives scenes lives in class-wide statics. A new run of
// the program starts them at these values; tests put them back between cases.

namespace game {

void resetMatchState();

}  // namespace game
