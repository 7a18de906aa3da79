/*
 * Keeps one constant table that ties each board type's number to its drop file reader, colour rule
 * and failure site. Callers walk the table or look a row up by number, then take the file name and
 * call the row's function pointers. Nothing here changes at run time.
 */
#include "session/board_types.h"

#include <algorithm>
#include <iterator>

#include "machine/number_value.h"
#include "session/door32_sys.h"
#include "session/door_sys.h"
#include "session/early_drop_files.h"

namespace vinta::session {
namespace {

// The comparison takes in the whole field, case included, as in the three rules below: "2 " or
// "02" does not match.
bool GraphicsIs2(const std::string& graphics) { return graphics == "2"; }
bool GraphicsIsY(const std::string& graphics) { return graphics == "Y"; }
bool GraphicsIsColor(const std::string& graphics) { return graphics == "COLOR"; }
bool GraphicsIsGr(const std::string& graphics) { return graphics == "GR"; }
// Any value but zero, read as a number.
bool GraphicsNotZero(const std::string& graphics) { return machine::NumberValue(graphics) != 0; }

// Values are positional, in BoardType's field order. Types 2 and 3 share a reader but not a colour
// rule: graphics "1" means colour for 3, not for 2.
constexpr BoardType kBoardTypes[] = {
    {1, "PC-Board 14.x", "PC-Board 14.x", "PC-Board 14.x", "PCBOARD.SYS", ReadPcboardRecord, GraphicsIsY,
     Site::kFixedRecord, true},
    {2, "RBBS 15.1C and later", "RBBS-PC", "RBBS-PC", nullptr, ReadDorinfo, GraphicsIs2, Site::kDorinfo, false},
    {3, "QuickBBS", "QuickBBS", "QBBS", nullptr, ReadDorinfo, GraphicsNotZero, Site::kDorinfo, false},
    {4, "Auntie BBS", "Auntie", "Auntie", "AUNTIE.SYS", ReadPcboardRecord, GraphicsIsY, Site::kFixedRecord, true},
    {5, "Wildcat! 2.0", "Wildcat! 2.0", "Wildcat!", "CALLINFO.BBS", ReadCallinfo, GraphicsIsColor, Site::kCallinfo,
     true},
    {6, "DOOR.SYS (GAP, Mystic, WWIV...)", "DOOR.SYS", "DOOR.SYS", "DOOR.SYS", ReadDoorSys, GraphicsIsGr,
     Site::kDoorSys, true},
    {7, "DOOR32.SYS (socket boards)", "DOOR32.SYS", "DOOR32.SYS", "DOOR32.SYS", ReadDoor32Sys, GraphicsNotZero,
     Site::kDoor32Sys, true},
};

}  // namespace

std::span<const BoardType> BoardTypes() { return kBoardTypes; }

const BoardType* FindBoardType(std::int16_t number) {
  // Matches on the number field, not the position, so 0 or 8 finds no row.
  const auto* found = std::find_if(std::begin(kBoardTypes), std::end(kBoardTypes),
                                   [number](const BoardType& type) { return type.number == number; });
  return found == std::end(kBoardTypes) ? nullptr : found;
}

std::string DropFileName(const BoardType& type, const std::string& node_id) {
  // Node "2" gives DORINFO2.DEF for types 2 and 3; the others ignore node_id.
  return type.drop_file != nullptr ? type.drop_file : "DORINFO" + node_id + ".DEF";
}

}  // namespace vinta::session
