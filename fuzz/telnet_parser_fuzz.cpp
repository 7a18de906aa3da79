// Bytes of any kind from either end of a telnet line, fed in pieces of any size:
// the parser never gives more data than it was fed, only the four verbs as
// negotiation, no subnegotiation beyond its cap, and the same events in one piece
// as in many (a run of data may be cut where a piece ends).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "machine/telnet_option.h"
#include "machine/telnet_parser.h"

namespace {

using vinta::fuzzing::Check;
using vinta::machine::TelnetEvents;
using vinta::machine::TelnetParser;
namespace telnet = vinta::machine::telnet;

// The events as one text: data joined across runs, each negotiation and
// subnegotiation marked apart from it.
class Recorder final : public TelnetEvents {
 public:
  void Data(std::string_view run) override {
    if (!in_data_) log_ += 'D';
    log_.append(run);
    data_bytes_ += run.size();
    in_data_ = true;
  }
  void Negotiation(std::uint8_t verb, std::uint8_t option) override {
    Check(verb >= telnet::kWill && verb <= telnet::kDont);
    log_ += {'N', static_cast<char>(verb), static_cast<char>(option)};
    in_data_ = false;
  }
  void Subnegotiation(std::string_view content) override {
    Check(content.size() <= TelnetParser::kLongestSubnegotiation);
    log_ += 'S' + std::to_string(content.size()) + ':';
    log_.append(content);
    in_data_ = false;
  }
  const std::string& log() const { return log_; }
  std::size_t data_bytes() const { return data_bytes_; }

 private:
  std::string log_;
  std::size_t data_bytes_ = 0;
  bool in_data_ = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view stream(reinterpret_cast<const char*>(data) + 1, size - 1);
  TelnetParser whole_parser;
  TelnetParser piece_parser;
  Recorder whole;
  Recorder pieces;
  whole_parser.Feed(stream, whole);
  // The first byte picks the length of the pieces.
  const std::size_t piece = data[0] % 7 + 1;
  for (std::size_t at = 0; at < stream.size(); at += piece) piece_parser.Feed(stream.substr(at, piece), pieces);
  Check(whole.data_bytes() <= stream.size());
  Check(whole.log() == pieces.log());
  return 0;
}
