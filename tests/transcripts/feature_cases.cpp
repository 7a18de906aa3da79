// A download through a stub transfer program, the listing questionnaire and the
// review of a user database, and a connection to a board of an internet list.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <future>
#include <thread>

#include "support/board_lists.h"
#include "support/socket_peer.h"
#include "transcripts/transcript_cases.h"

namespace vinta::testing {
namespace {

// A board on a loopback port that greets the one caller it takes, once the script
// lets it, and hangs up; it takes whatever the door sends until the door is gone.
class GreetingBoard {
 public:
  GreetingBoard() : port_(std::to_string(listener_.port())) {
    thread_ = std::thread([this] {
      const int connection = listener_.Accept(5);
      go_.get_future().wait();
      if (connection >= 0) {
        const std::string greeting = "Welcome to the Echo Board!\r\nGoodbye.\r\n";
        EXPECT_EQ(send(connection, greeting.data(), greeting.size(), MSG_NOSIGNAL),
                  static_cast<ssize_t>(greeting.size()));
        shutdown(connection, SHUT_WR);
      }
      sent_.set_value();
      EXPECT_GE(connection, 0) << "the door never connected";
      if (connection < 0) return;
      char drained[512];
      while (recv(connection, drained, sizeof drained, 0) > 0) {
      }
      close(connection);
    });
  }
  ~GreetingBoard() {
    Let();
    thread_.join();
  }
  GreetingBoard(const GreetingBoard&) = delete;
  GreetingBoard& operator=(const GreetingBoard&) = delete;

  const std::string& port() const { return port_; }
  // The board greets and hangs up; returns once it has.
  void Greet() {
    Let();
    sent_.get_future().wait();
  }

 private:
  // Lets the board go on, once: to greet, or to give up on a door that never came.
  void Let() {
    if (!let_) go_.set_value();
    let_ = true;
  }

  TcpListener listener_;
  std::string port_;
  std::promise<void> go_;
  bool let_ = false;
  std::promise<void> sent_;
  std::thread thread_;
};

void Connect(TranscriptSession& t) {
  auto board = std::make_shared<GreetingBoard>();
  t.Placeholder(board->port(), "<port>");
  t.scenario.Prepare().equipment.connect_reach = platform::ConnectReach::kAny;
  t.scenario.WriteFile("VINTA.BBS", t.scenario.ReadFile("VINTA.BBS") +
                                        CatalogLine("76", "64", "telnet:net.lst", "Boards on the internet"));
  t.scenario.WriteFile("VINTA.HED", t.scenario.ReadFile("VINTA.HED") + "NET.LST\r\nBBS Name\r\n-\r\n");
  t.scenario.WriteFile("LIST/NET.LST", InternetRecord("Echo Board", "127.0.0.1:" + board->port()) +
                                           InternetRecord("Other Board", "other.example:23"));
  t.RemoteCaller();
  t.Answers({"", "S", "4", "O", "echo", "1"});
  t.scenario.Then([board] { board->Greet(); });
  t.Answers({"Q", "Q"});
  t.Run();
}

}  // namespace

std::vector<TranscriptCase> FeatureCases() {
  return {
      {"download_zmodem",
       [](TranscriptSession& t) {
         t.RemoteCaller();
         t.Answers({"", "D", "1", "Z", "Q", "Q"});
         t.Run();
       }},
      {"download_failed_transfer",
       [](TranscriptSession& t) {
         t.scenario.OnCommand([](const std::string&) {
           platform::CommandOutcome failed;
           failed.exit_status = 1;
           return failed;
         });
         t.RemoteCaller();
         t.Answers({"", "D", "L", "3", "X", "Q", "Q"});
         t.Run();
       }},
      {"listing_saved_and_reviewed",
       [](TranscriptSession& t) {
         // Long enough for the review to stop at More twice.
         const std::string demo = t.scenario.ReadFile("LIST/NEWBBS.USR");
         const std::string records = demo.substr(demo.find("\r\n") + 2);
         t.scenario.WriteFile("LIST/NEWBBS.USR", demo + records + records + records + records);
         t.RemoteCaller();
         t.Answers({"",
                    "A",
                    "1",
                    "A",
                    "201-555-1212",
                    "The Night Owl",
                    "Newark, NJ",
                    "C",
                    "M",
                    "120",
                    "Y",
                    "Y",
                    "N",
                    "Y",
                    "Open all night",
                    "S",
                    "R",
                    "Y",
                    "N",
                    "Q",
                    "Q"});
         t.Run();
       }},
      {"listing_discarded_and_keys",
       [](TranscriptSession& t) {
         t.RemoteCaller("1");
         t.Answers({"", "A", "K", "1", "A", "201-555-121", "201-555-1213", "Owl", "", "D", "", "G", ""});
         t.Answers({"", "", "", "", "", "", "", "D", "R", "NS", "Q", "Q"});
         t.Run();
       }},
      {"connect_to_listed_board", Connect},
  };
}

}  // namespace vinta::testing
