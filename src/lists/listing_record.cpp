/*
 * Lays out a caller's answers as the four lines of a stored listing. The internet flag picks one
 * of two layouts, which share the comment line and the closing rule, and the stored bytes are
 * those lines with their line ends. Readers find the fields by the labels, so a changed label
 * changes what they can read.
 */
#include "lists/listing_record.h"

#include "lists/telnet_address.h"

namespace vinta::lists {
namespace {

constexpr std::size_t kCityWidth = 18;

// A field at its width: padded with blanks, never longer.
std::string Field(std::string text, std::size_t width) {
  // resize also cuts: a name of 25 characters at width 20 loses its last five.
  text.resize(width, ' ');
  return text;
}

std::string CommentLine(const ListingAnswers& answers) {
  return "Comment: " + (answers.comment.empty() ? "None" : Field(answers.comment, 68));
}

std::array<std::string, 4> PhoneLines(const ListingAnswers& answers) {
  // Both lines start their second column after 29 characters and their third label after 56 or 57,
  // so that "Modem:" and "Keys:" end together at 64. The speed and the unit go in at their own
  // length.
  return {
      "  Phone: " + Field(answers.phone, 12) + std::string(8, ' ') + std::string(kCityLabel) +
          Field(answers.city, kCityWidth) + " Modem: " + answers.speed + Field(answers.modem, 7),
      std::string(kNameLabel) + Field(answers.name, 20) + "   Size: " + Field(answers.disk_size, 3) + answers.unit +
          std::string(11, ' ') + " Keys: " + ListingKeys(answers),
      CommentLine(answers),
      kListingRule,
  };
}

// City,St and Software, the second column's labels, end in the same column.
std::array<std::string, 4> InternetLines(const ListingAnswers& answers) {
  // The labels line up while kTelnetAddressWidth is 30: 9 + 30 + 2 + 9 and 9 + 19 + 12 + 10 are
  // both 50.
  return {
      std::string(kAddressLabel) + Field(answers.address, kTelnetAddressWidth) + "  " + std::string(kCityLabel) +
          Field(answers.city, kCityWidth),
      std::string(kNameLabel) + Field(answers.name, kInternetNameWidth) + std::string(12, ' ') +
          std::string(kSoftwareLabel) + Field(answers.software, kListingSoftwareWidth),
      CommentLine(answers),
      kListingRule,
  };
}

}  // namespace

const std::string kListingRule(78, '-');

std::string ListingKeys(const ListingAnswers& answers) {
  // The blanks stay when a key is missing: "$" with weekends alone gives "$", three blanks and
  // "W".
  return answers.access_key + " " + (answers.pc_pursuit ? "P" : "") + " " + (answers.starlink ? "S" : "") + " " +
         (answers.weekends ? "W" : "");
}

std::array<std::string, 4> ListingLines(const ListingAnswers& answers) {
  return answers.internet ? InternetLines(answers) : PhoneLines(answers);
}

std::string ListingRecordBytes(const ListingAnswers& answers) {
  std::string bytes;
  for (const std::string& line : ListingLines(answers)) bytes += line + "\r\n";
  return bytes;
}

}  // namespace vinta::lists
