// A details file (board_details.h) read an entry at a time through a block of
// its text, as the export reads it beside its list: only the lines of one block
// are held, and each entry is views into the block, valid until the next.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lists/board_details.h"
#include "machine/byte_source.h"

namespace vinta::lists {

class DetailsReader {
 public:
  explicit DetailsReader(machine::ByteSource& source);

  enum class Read {
    kEntry,    // the next entry
    kEnd,      // the file has no more
    kDamaged,  // the header or a line is damaged: damage() says why, as ReadDetails would
    kFailed,   // a read of the source failed
  };
  Read Next(DetailsView& entry);

  const std::string& damage() const { return damage_; }
  // The entries read so far.
  std::size_t entries() const { return entries_; }

 private:
  // The next line without its end, by the rule of TextLines; false when there is
  // none or a read failed.
  bool NextLine(std::string_view& line);
  // Reads the next block behind the unread part of the last one, and finds its
  // whole lines.
  bool Fill();
  // The bytes of the held text up to its last line end that no later byte can
  // change (a CR last in the block may be the start of a CR LF).
  std::size_t WholeLinesEnd() const;

  machine::ByteSource& source_;
  std::vector<char> block_;
  std::size_t held_ = 0;      // bytes of the block that hold text
  std::size_t complete_ = 0;  // bytes of it in the whole lines below
  std::vector<std::string_view> lines_;
  std::size_t next_line_ = 0;
  std::int64_t line_number_ = 0;
  std::size_t entries_ = 0;
  bool ended_ = false;
  bool failed_ = false;
  std::string damage_;
  UnescapedFields unescaped_;
};

}  // namespace vinta::lists
