// The ListingRecord: one listing that a caller added, as it stands in a user
// database. Four lines, each ended by CR LF, every field padded with blanks to its
// width; a database begins with the closing line of hyphens, so every record stands
// between two of them. A listing of an internet database holds the board's telnet
// address and software where the others hold its phone number, speed, size and keys.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace vinta::lists {

// The labels before the fields that the readers of internet databases look for.
inline constexpr std::string_view kAddressLabel = " Telnet: ";
inline constexpr std::string_view kCityLabel = "City,St: ";
inline constexpr std::string_view kNameLabel = "   Name: ";
inline constexpr std::string_view kSoftwareLabel = "Software: ";

// The city of a listing whose caller gave none.
inline constexpr std::string_view kNoCity = "Not Available";

// The widths of an internet listing's own fields: its name as a searchable
// list's record keeps it whole, its software as callers name it.
inline constexpr std::size_t kInternetNameWidth = 19;
inline constexpr std::size_t kListingSoftwareWidth = 12;

// The answers of the questionnaire, as entered.
struct ListingAnswers {
  bool internet = false;  // a listing of an internet database
  std::string phone;      // NNN-NNN-NNNN, letters upper-cased
  std::string address;    // an internet board's host or host:port, case kept
  std::string name;       // the BBS's name
  std::string city{kNoCity};
  std::string speed = "Unkwn ";   // "300 ", "1200 ", "2400 ", "9600 " or "Unkwn "
  std::string modem = "Baud   ";  // "Baud   ", or the brand of a 9600 modem
  std::string disk_size = "N/A";
  std::string unit = " Megs";  // " Megs" or " Gigs"
  std::string access_key;      // "$" fee, "M" mail registration, "V" voice validation, or none
  bool pc_pursuit = false;
  bool starlink = false;
  bool weekends = false;
  std::string software;  // an internet board's, empty when not given
  std::string comment;   // empty: none given, stored as "None" without padding
};

// The line of 78 hyphens that closes every record.
extern const std::string kListingRule;

// Lines 1 to 4 of the record, without line ends.
std::array<std::string, 4> ListingLines(const ListingAnswers& answers);

// The keys field: the access key, then P, S and W or nothing, blank-separated.
std::string ListingKeys(const ListingAnswers& answers);

// The record as stored: its four lines, each ended by CR LF.
std::string ListingRecordBytes(const ListingAnswers& answers);

}  // namespace vinta::lists
