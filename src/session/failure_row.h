// How a step's owner gets the session over a failure of the step: a row for each
// site that fails in its own way, kept beside the step. The failure handler looks
// a failure's site up in the owners' rows before it goes by the error number.
#pragma once

#include <span>

#include "session/door.h"
#include "session/jump.h"
#include "session/site.h"

namespace vinta::session {

// Shows the failure's notice, logs where the row says so, and goes to its place;
// one that returns hands the session back to the failed step, which gets over it.
using FailureHandler = void (*)(Door& door, const Failure& failure);

struct FailureRow {
  Site site;
  FailureHandler handle;
};

// The handler of site among rows; nullptr when none is its.
constexpr FailureHandler HandlerOf(std::span<const FailureRow> rows, Site site) {
  for (const FailureRow& row : rows)
    if (row.site == site) return row.handle;
  return nullptr;
}

}  // namespace vinta::session
