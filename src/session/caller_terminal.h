// The caller's terminal: lines out in a colour, lines in with echo, the screen
// cleared. What it sends is paged by the listing under way (session/pager.h).
// It is the door's own (Door::terminal): reading a line watches the session's
// limits and the sysop's keys, which can end the wait at a place.
#pragma once

#include <string>
#include <string_view>

#include "session/line_colour.h"

namespace vinta::session {

class Door;
class Pager;

class CallerTerminal {
 public:
  explicit CallerTerminal(Door& door) : door_(door) {}
  CallerTerminal(const CallerTerminal&) = delete;
  CallerTerminal& operator=(const CallerTerminal&) = delete;

  // Sends a line in the colour.
  void Say(LineColour colour, std::string text);
  // Says the text as the lines WrapAtWords cuts it into, each in the colour: for the
  // door's own sentences, which carry names and addresses of any width.
  void SayWrapped(LineColour colour, std::string_view text);
  // The same as Say without a line end (a prompt).
  void Prompt(LineColour colour, std::string text);
  // Sends a line in the colour then current.
  void Send(std::string text);
  // Makes colour the colour of the next line.
  void UseColour(LineColour colour);
  // The colour the next line goes in, unless another is chosen.
  LineColour NextColour() const;
  // The caller's terminal shows colours (the session's colour mode).
  bool InColour() const;
  // A caller in colour gets the session's reset sequence: his colours plain again.
  void ResetColours();

  // The line the caller types, filtered and echoed, at most 161 characters,
  // upper-cased.
  std::string Ask();
  // The same, in the case typed.
  std::string AskKeepingCase();
  // "Press [ENTER] to Continue" after lead, and the line typed to it.
  void PressEnter(std::string_view lead = "");

  // Clears both screens and refreshes the status line.
  void ClearScreen();
  // Blanks the current line on both screens, as far as it runs (46 columns at least).
  void ErasePromptLine();
  // Blanks a search's progress line, when one still stands (CallerIoState::ProgressShown).
  void EraseProgressLine();
  // Clears the screen and draws the banner with the program name.
  void TitleBanner();

  // For the sysop's chat, which breaks into a line being read: what was sent last
  // (the line, or the character echoed), to send again once the chat is over.
  const std::string& LastSent() const { return last_sent_; }
  // The next line ends, though a prompt or an echo left the line open.
  void CloseOpenLine() { line_open_ = false; }
  // Forgets what the caller had typed of the line being read.
  void ForgetTyped() { typed_.clear(); }

 private:
  friend class Pager;

  // Sends text in the next line's colour; its line end unless the line is open.
  void PutLine(std::string text);
  // The colour sequence of the next line.
  void SendColour();
  // Counts the line on the listing's page, and asks the More prompt when it is full.
  void CountLine();
  void OfferMore(Pager& pager);
  std::string ReadLine(bool keep_case);
  // Handles one typed character; true when it ended the line.
  bool TakeCharacter(int code);
  void EchoAndStore(int code);
  void EraseLastCharacter();

  Door& door_;
  // The listing whose page the lines count on; none outside listings.
  Pager* pager_ = nullptr;
  std::string last_sent_;
  // The line typed so far, at most 161 characters.
  std::string typed_;
  // The next line is sent without a line end.
  bool line_open_ = false;
};

}  // namespace vinta::session
