// The ListingRecord: one listing that a caller added, as it stands in a user
// database. Four lines, each ended by CR LF, every field padded with blanks to its
// width; a database begins with the closing line of hyphens, so every record stands
// between two of them.
#pragma once

#include <array>
#include <string>

namespace vinta::features {

// The answers of the questionnaire, as entered.
struct ListingAnswers {
  std::string phone;            // NNN-NNN-NNNN, letters upper-cased
  std::string name;             // the BBS's name
  std::string city = "Not Available";
  std::string speed = "Unkwn "; // "300 ", "1200 ", "2400 ", "9600 " or "Unkwn "
  std::string modem = "Baud   ";// "Baud   ", or the brand of a 9600 modem
  std::string disk_size = "N/A";
  std::string unit = " Megs";   // " Megs" or " Gigs"
  std::string access_key;       // "$" fee, "M" mail registration, "V" voice validation, or none
  bool pc_pursuit = false;
  bool starlink = false;
  bool weekends = false;
  std::string comment;          // empty: none given, stored as "None" without padding
};

// The line of 78 hyphens that closes every record.
extern const std::string kListingRule;

// Lines 1 to 4 of the record, without line ends.
std::array<std::string, 4> ListingLines(const ListingAnswers& answers);

// The keys field: the access key, then P, S and W or nothing, blank-separated.
std::string ListingKeys(const ListingAnswers& answers);

// The record as stored: its four lines, each ended by CR LF.
std::string ListingRecordBytes(const ListingAnswers& answers);

}  // namespace vinta::features
