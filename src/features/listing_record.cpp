/*
 * Turns the questionnaire's answers into the fixed-width text of a record. ListingLines lays out
 * the lines, for the summary on screen as well as for ListingRecordBytes, so the caller sees what
 * will be stored.
 */
#include "features/listing_record.h"

#include "session/shared_texts.h"

namespace vinta::features {
namespace {

// A field at its width: padded with blanks, never longer.
std::string Field(std::string text, std::size_t width) {
  // The resize also cuts: a longer text loses its end without notice.
  text.resize(width, ' ');
  return text;
}

}  // namespace

const std::string kListingRule(78, '-');

std::string ListingKeys(const ListingAnswers& answers) {
  // The blanks stay when a letter is missing: "$" with weekends only gives "$", three blanks, "W".
  return answers.access_key + " " + (answers.pc_pursuit ? "P" : "") + " " + (answers.starlink ? "S" : "") + " " +
         (answers.weekends ? "W" : "");
}

std::array<std::string, 4> ListingLines(const ListingAnswers& answers) {
  std::string comment = answers.comment.empty() ? "None" : Field(answers.comment, 68);
  // At their widest the first three lines take 77, 71 and 77 characters, within the rule's 78.
  return {
      "  Phone: " + Field(answers.phone, 12) + std::string(8, ' ') + "City,St: " + Field(answers.city, 18) +
          " Modem: " + answers.speed + Field(answers.modem, 7),
      "   Name: " + Field(answers.name, 20) + "   Size: " + Field(answers.disk_size, 3) + answers.unit +
          std::string(11, ' ') + " Keys: " + ListingKeys(answers),
      "Comment: " + comment,
      kListingRule,
  };
}

std::string ListingRecordBytes(const ListingAnswers& answers) {
  std::string bytes;
  for (const std::string& line : ListingLines(answers)) bytes += line + session::CR + session::LF;
  return bytes;
}

}  // namespace vinta::features
