// The right to run a place. Every place function takes one by value, and only the
// session loop can make one: a place is never called from another routine, so
// each step leaves its chain of calls before the next place begins and the stack
// stays as deep as one place, however long the session.
#pragma once

namespace vinta::session {

// The session loop, the one maker of entries (defined with the loop at the top of
// the door).
class Trampoline;

// Handed by the session loop to the place it enters; it can be neither copied nor
// moved, so a place cannot pass its own on to another place.
class PlaceEntry {
 public:
  PlaceEntry(const PlaceEntry&) = delete;
  PlaceEntry(PlaceEntry&&) = delete;
  PlaceEntry& operator=(const PlaceEntry&) = delete;
  PlaceEntry& operator=(PlaceEntry&&) = delete;

 private:
  friend class Trampoline;
  PlaceEntry() = default;
};

}  // namespace vinta::session
