#include "machine/key_decoder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace vinta::machine {

void PrintTo(const PcKey& key, std::ostream* out) { *out << "{" << static_cast<int>(key.kind) << "," << key.code << "}"; }

namespace {

using Keys = std::vector<PcKey>;

PcKey Char(int code) { return PcKey{machine::KeyKind::kCharacter, code}; }
PcKey Scan(int code) { return PcKey{machine::KeyKind::kExtended, code}; }

Keys Drain(KeyDecoder& decoder, double now) {
  Keys keys;
  for (PcKey key = decoder.Next(now); key.kind != machine::KeyKind::kNone; key = decoder.Next(now)) keys.push_back(key);
  return keys;
}

// A literal passed here ends at its first NUL, so a case with a NUL byte needs a std::string of
// explicit length.
void Feed(KeyDecoder& decoder, std::string_view bytes, double now) {
  decoder.Feed(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), now);
}

struct KeyCase {
  std::string bytes;
  Keys keys;
};

// Each case is fed whole and then split in two at every byte, the second part
// arriving well within the escape wait; the keys must be the same every time.
void ExpectKeys(const std::vector<KeyCase>& cases, KeyDecoder::Sender sender = KeyDecoder::Sender::kSysop) {
  for (const KeyCase& test : cases) {
    for (std::size_t split = 0; split <= test.bytes.size(); ++split) {
      SCOPED_TRACE("bytes \"" + test.bytes + "\" split at " + std::to_string(split));
      KeyDecoder decoder(sender);
      Feed(decoder, std::string_view(test.bytes).substr(0, split), 10.0);
      Keys keys = Drain(decoder, 10.0);
      Feed(decoder, std::string_view(test.bytes).substr(split), 10.03);
      Keys rest = Drain(decoder, 11.0);
      keys.insert(keys.end(), rest.begin(), rest.end());
      EXPECT_EQ(keys, test.keys);
      EXPECT_EQ(decoder.PendingMilliseconds(11.0), -1);
    }
  }
}

TEST(KeyDecoder, PlainBytes) {
  ExpectKeys({
      {"a", {Char('a')}},
      {"Az~", {Char('A'), Char('z'), Char('~')}},
      {"\r", {Char(13)}},
      {"\n", {Char(13)}},
      {"\x7f", {Char(8)}},
      {"\b", {Char(8)}},
      {"\t", {Char(9)}},
      {"\x03", {Char(3)}},  // Ctrl-C is a key, not a signal
      {std::string(1, '\0'), {Scan(3)}},
  });
}

TEST(KeyDecoder, EnterIsCrOrLfAndCrLfIsOne) {
  for (KeyDecoder::Sender sender : {KeyDecoder::Sender::kSysop, KeyDecoder::Sender::kCaller}) {
    ExpectKeys({
                   {"a\nb\n", {Char('a'), Char(13), Char('b'), Char(13)}},
                   {"\r\n\r\n", {Char(13), Char(13)}},
                   {"\n\n\r\r\n", {Char(13), Char(13), Char(13), Char(13)}},
                   {"\n\r", {Char(13), Char(13)}},
                   {"\x1b[A\r\nq", {Scan(72), Char(13), Char('q')}},
               },
               sender);
  }
}

// A caller's port has made his bytes CP437 already, and his ESC is a character
// before anything but a sequence; the sequences themselves are the sysop's keys.
TEST(KeyDecoder, ACallersBytes) {
  ExpectKeys(
      {
          {"\x82\xff\xc3\xa9", {Char(0x82), Char(0xff), Char(0xc3), Char(0xa9)}},
          {std::string("\0q", 2), {Char(0), Char('q')}},
          {"\x1bq\x1b\x82\x1b\x1b[A", {Char(27), Char('q'), Char(27), Char(0x82), Char(27), Scan(72)}},
          {"\x1b[A\x1bOB\x1b[3~\x1b[1;5C\x1b[2~", {Scan(72), Scan(80), Scan(83), Scan(116), Scan(82)}},
          {"\x1b[200~ab\x1b[201~", {Char('a'), Char('b')}},
          // A cursor position report reads as a form of F3: a key, never text.
          {"\x1b[5;2R\x1b[24;80R\x1b[1;1R", {Scan(86), Scan(106), Scan(61)}},
      },
      KeyDecoder::Sender::kCaller);
}

TEST(KeyDecoder, Utf8BecomesCp437) {
  // The two bytes C3 A9 give 3 * 64 + 41 = 233, which is é, byte 130 in CP437. The over-long form
  // E0 83 A9 works out to the same 233 and must still give no key.
  ExpectKeys({
      {"\xc3\xa9", {Char(130)}},            // é
      {"\xc3\x87\xc3\xbc", {Char(128), Char(129)}},
      {"\xe2\x96\x91", {Char(176)}},        // light shade
      {"\xc2\xa0", {Char(255)}},
      {"\xe2\x82\xac", {}},                 // the euro sign has no CP437 glyph
      {"\xf0\x9f\x98\x80x", {Char('x')}},   // nor has an emoji
      {"\xe2\x98\xba", {}},                 // ☺ must not become Ctrl-A
      {"\xa9x", {Char('x')}},               // a stray continuation byte
      {"\xc3(", {Char('(')}},               // a character cut short
      {"\xe0\x83\xa9", {}},                 // an over-long é
      {"\xc0\xafq", {Char('q')}},
  });
}

TEST(KeyDecoder, FunctionKeys) {
  // The modifier parameter is 1 plus Shift 1, Alt 2 and Ctrl 4. So 1;7Q is F2 with Alt and Ctrl,
  // and gives 104 + 1 = 105, the Alt code.
  ExpectKeys({
      {"\x1bOP\x1bOQ\x1bOR\x1bOS", {Scan(59), Scan(60), Scan(61), Scan(62)}},
      {"\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~", {Scan(59), Scan(60), Scan(61), Scan(62), Scan(63)}},
      {"\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~", {Scan(64), Scan(65), Scan(66), Scan(67), Scan(68)}},
      {"\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E", {Scan(59), Scan(60), Scan(61), Scan(62), Scan(63)}},
      {"\x1b[23~\x1b[24~", {Scan(133), Scan(134)}},
      // With modifiers: the PC's own codes for Shift, Ctrl and Alt function keys.
      {"\x1b[1;2P\x1b[1;5P\x1b[1;3P", {Scan(84), Scan(94), Scan(104)}},
      {"\x1b[19;5~\x1b[21;2~\x1b[24;5~\x1b[23;3~", {Scan(101), Scan(93), Scan(138), Scan(139)}},
      {"\x1b[1;7Q", {Scan(105)}},  // Ctrl-Alt: Alt wins, as on the PC
      {"\x1bO5P", {Scan(94)}},
      {"\x1b[25~\x1b[34~", {Scan(86), Scan(93)}},  // Linux console Shift-F3, Shift-F10
      {"\x1b[11^\x1b[23$", {Scan(94), Scan(135)}},  // rxvt Ctrl-F1, Shift-F11
  });
}

TEST(KeyDecoder, CursorAndEditingKeys) {
  // A number before ~ names the key, but a lone number before a letter is the modifier: [5~ is
  // Page Up, 73, while [5D is Ctrl-Left, 115.
  ExpectKeys({
      {"\x1b[A\x1b[B\x1b[C\x1b[D", {Scan(72), Scan(80), Scan(77), Scan(75)}},
      {"\x1bOA\x1bOB\x1bOC\x1bOD", {Scan(72), Scan(80), Scan(77), Scan(75)}},
      {"\x1b[H\x1b[1~\x1b[7~\x1bOH", {Scan(71), Scan(71), Scan(71), Scan(71)}},
      {"\x1b[F\x1b[4~\x1b[8~\x1bOF", {Scan(79), Scan(79), Scan(79), Scan(79)}},
      {"\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {Scan(82), Scan(83), Scan(73), Scan(81)}},
      {"\x1b[1;5D\x1b[5D\x1bOd", {Scan(115), Scan(115), Scan(115)}},
      {"\x1b[1;5C\x1b[5C\x1bOc", {Scan(116), Scan(116), Scan(116)}},
      {"\x1b[1;5F\x1b[8;5~\x1b[4;5~\x1b[8^", {Scan(117), Scan(117), Scan(117), Scan(117)}},
      {"\x1b[1;5H\x1b[1;5~\x1b[7^", {Scan(119), Scan(119), Scan(119)}},
      {"\x1b[5;5~\x1b[6;5~\x1b[3;5~", {Scan(132), Scan(118), Scan(147)}},
      {"\x1b[1;2A\x1b[a\x1b[2$", {Scan(72), Scan(72), Scan(82)}},  // Shift is the key itself
      {"\x1b[1;3A\x1b[1;9B", {Scan(152), Scan(160)}},
      {"\x1b[E\x1b[G", {Scan(76), Scan(76)}},
      {"\x1b[Z", {Scan(15)}},
      {"\x1bOM\x1bOj\x1bOp\x1bOy\x1bOX", {Char(13), Char('*'), Char('0'), Char('9'), Char('=')}},
  });
}

TEST(KeyDecoder, EscapeAndAlt) {
  // Escape and a letter within the wait make one Alt key, the same for x and X. Before another
  // escape, a control byte or a UTF-8 character, the escape is a key of its own. The literals are
  // broken before 1 and 0 because \x would take these digits as its own.
  ExpectKeys({
      {"\x1b", {Char(27)}},
      {"\x1b\x1b", {Char(27), Char(27)}},
      {"\x1b\x1b[A", {Char(27), Scan(72)}},
      {"\x1b\r", {Char(27), Char(13)}},
      {"\x1b\xc3\xa9", {Char(27), Char(130)}},
      {"\x1bx\x1bX\x1bq\x1bm", {Scan(45), Scan(45), Scan(16), Scan(50)}},
      {"\x1b" "1\x1b" "0\x1b-", {Scan(120), Scan(129), Scan(130)}},
      {"\x1b,", {}},
  });
}

TEST(KeyDecoder, UnknownSequencesAreSwallowedWhole) {
  std::string long_sequence = "\x1b[";
  // A thousand parameter bytes: the decoder must keep skipping up to the final z, so that q is the
  // next key.
  for (int i = 0; i < 500; ++i) long_sequence += "1;";
  ExpectKeys({
      {"\x1b[200~pasted\x1b[201~", {Char('p'), Char('a'), Char('s'), Char('t'), Char('e'), Char('d')}},
      {"\x1b[?1;2c\x1b[>0;95;0c", {}},
      {"\x1b[I\x1b[O\x1b[M", {}},
      {"\x1b[99;5~\x1b[~", {}},
      {"\x1bOz\x1b[[Z", {}},
      {long_sequence + "zq", {Char('q')}},
      {"ab\x1b[Ac", {Char('a'), Char('b'), Scan(72), Char('c')}},
      {"\x1b[1;5\x1b[A", {Scan(72)}},  // a broken sequence, then a whole one
      {"\x1b[1\rA", {Char(13), Char('A')}},  // a key that breaks into a sequence counts
  });
}

TEST(KeyDecoder, LoneEscapeWaitsBeforeItIsAKey) {
  KeyDecoder decoder;
  EXPECT_EQ(decoder.PendingMilliseconds(5.0), -1);
  Feed(decoder, "\x1b", 5.0);
  EXPECT_EQ(decoder.Next(5.02), PcKey{});
  // 20 ms of the wait have passed and about 30 are left, so the wait is about 50 ms.
  EXPECT_NEAR(decoder.PendingMilliseconds(5.02), 30, 1);
  double due = 5.0 + KeyDecoder::kEscapeWaitSeconds;
  // The end of the wait is inclusive: at exactly `due` nothing is left to wait for, and Next gives
  // the key.
  EXPECT_EQ(decoder.PendingMilliseconds(due), 0);
  EXPECT_EQ(decoder.Next(due), Char(27));
  EXPECT_EQ(decoder.PendingMilliseconds(due), -1);
}

// A caller's ESC crosses a network or a slow modem: a sequence's next byte may
// come further behind it than the sysop's, and his lone ESC is a key only later.
TEST(KeyDecoder, ACallersEscapeWaitsLonger) {
  const double gap = (KeyDecoder::kEscapeWaitSeconds + KeyDecoder::kCallerEscapeWaitSeconds) / 2;
  for (KeyDecoder::Sender sender : {KeyDecoder::Sender::kSysop, KeyDecoder::Sender::kCaller}) {
    const bool caller = sender == KeyDecoder::Sender::kCaller;
    KeyDecoder decoder(sender);
    Feed(decoder, "\x1b", 1.0);
    Feed(decoder, "[A", 1.0 + gap);
    EXPECT_EQ(Drain(decoder, 1.0 + gap), caller ? Keys{Scan(72)} : (Keys{Char(27), Char('['), Char('A')}));
    Feed(decoder, "\x1b", 5.0);
    EXPECT_EQ(Drain(decoder, 5.0 + gap), caller ? Keys{} : Keys{Char(27)});
    EXPECT_EQ(Drain(decoder, 5.0 + KeyDecoder::kCallerEscapeWaitSeconds), caller ? Keys{Char(27)} : Keys{});
  }
}

TEST(KeyDecoder, WaitCountsFromTheLastByteAndReadyKeysAreDueNow) {
  KeyDecoder decoder;
  Feed(decoder, "x\x1b[1;", 1.0);
  EXPECT_EQ(decoder.PendingMilliseconds(1.0), 0);  // x is ready
  EXPECT_EQ(decoder.Next(1.0), Char('x'));
  Feed(decoder, "5", 1.04);
  // 80 ms after the escape but 40 ms after the 5: the sequence is still alive, and the D completes
  // Ctrl-Left.
  EXPECT_EQ(decoder.Next(1.08), PcKey{});
  Feed(decoder, "D", 1.08);
  EXPECT_EQ(decoder.Next(1.08), Scan(115));
}

// A sequence that a board passed on cut short: the key typed after it, however
// soon the decoder is asked again, is a key of its own. The wait wakes for the
// pause, so that the sequence ends even if nothing more comes.
TEST(KeyDecoder, ASequenceCutShortEndsAfterAPause) {
  for (KeyDecoder::Sender sender : {KeyDecoder::Sender::kSysop, KeyDecoder::Sender::kCaller}) {
    for (std::string cut : {"\x1b[1", "\x1b[1;", "\x1b[1;5", "\x1b[3;5", "\x1b[12;40", "\x1bO", "\x1b[["}) {
      SCOPED_TRACE(cut);
      KeyDecoder decoder(sender);
      Feed(decoder, cut, 1.0);
      EXPECT_NEAR(decoder.PendingMilliseconds(1.0), 50, 1);
      for (double later : {0.2, 0.5}) {
        Feed(decoder, "V", 1.0 + later);
        EXPECT_EQ(Drain(decoder, 1.0 + later), Keys{Char('V')}) << later;
        Feed(decoder, cut, 1.0 + later);
      }
    }
    KeyDecoder decoder(sender);
    Feed(decoder, "\x1b[1", 1.0);
    Feed(decoder, ";5C", 1.0 + KeyDecoder::kSequencePauseSeconds * 0.8);
    EXPECT_EQ(Drain(decoder, 1.1), Keys{Scan(116)}) << "a sequence that goes on within the pause is one key";
    Feed(decoder, "\x1b[1", 2.0);
    Feed(decoder, "", 2.04);
    Feed(decoder, "V", 2.08);
    EXPECT_EQ(Drain(decoder, 2.08), Keys{Char('V')}) << "a feed of nothing is no byte of the sequence";
  }
}

TEST(KeyDecoder, AnUnfinishedSequenceIsDroppedAfterTheWait) {
  for (std::string start : {"\x1b[", "\x1b[1;5", "\x1bO", "\x1b[[", "\xe2\x96"}) {
    SCOPED_TRACE(start);
    KeyDecoder decoder;
    Feed(decoder, start, 1.0);
    EXPECT_EQ(Drain(decoder, 2.0), Keys{});
    // Had the start been kept, this A would complete a cursor or function key instead of being a
    // letter.
    Feed(decoder, "A", 3.0);
    EXPECT_EQ(Drain(decoder, 3.0), Keys{Char('A')});
  }
}

}  // namespace
}  // namespace vinta::machine
