// An internet list written as a SyncTERM dialing directory (syncterm_directory.h)
// in UTF-8, which --convert reads back into the same records and details:
//
//   [Echo Board]
//       ConnectionType=Telnet
//       Address=bbs.example.com:2323
//       Location=Austin, TX
//       Comment=Open nights
//       ...
//
// Each board's section gives its main service (MainAddress) as ConnectionType and
// Address, and the board's other services as SSHAddress and RLoginAddress, which
// SyncTERM passes over. Lines end in LF.
#pragma once

#include <string>

#include "lists/export_form.h"

namespace vinta::lists {

class SynctermForm final : public ExportForm {
 public:
  void AppendBoard(std::string& text, const ExportedView& board, std::size_t index) const override;
};

}  // namespace vinta::lists
