// A timer or throttle without a timer object, kept in a node's running
// actions: while the node runs no action its time is up; taking it starts a
// plain wait of N seconds on it, so it can be taken again only once that
// wait is over. Stirring and grating tick and throttle their sounds this
// way (the tick timer on the background, the sound throttle on the pan's
// front rim), and so does mixing in the bowl.
#pragma once

namespace vz {
class Node;
}

namespace cooking {

// True, and a wait of `seconds` started on `holder`, if `holder` runs no
// action now; false (and nothing started) otherwise or without a holder.
bool takeIfIdle(vz::Node* holder, float seconds);

}  // namespace cooking
