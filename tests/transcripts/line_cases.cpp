// The callers whose lines differ (telnet, UTF-8), a watcher of the node's screen,
// and the commands on internet lists: the probe and the conversion.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "maintenance/convert_command.h"
#include "maintenance/probe_command.h"
#include "platform/run_directory.h"
#include "platform/screen_publisher.h"
#include "platform/socket_line.h"
#include "support/board_lists.h"
#include "support/silent_listener.h"
#include "support/socket_peer.h"
#include "support/telnet_client.h"
#include "support/temp_dir.h"
#include "transcripts/transcript_cases.h"

namespace vinta::testing {
namespace {

using namespace telnet_bytes;

// Everything a socket holds now, without waiting.
std::string Drained(int socket) {
  std::string bytes;
  char chunk[65536];
  for (ssize_t got; (got = recv(socket, chunk, sizeof chunk, MSG_DONTWAIT)) > 0;)
    bytes.append(chunk, static_cast<std::size_t>(got));
  return bytes;
}

// The two ends of a socket pair, closed at the end of the case.
struct SocketEnds {
  SocketPair pair;
  ~SocketEnds() {
    close(pair.door);
    close(pair.peer);
  }
};

// A caller on a telnet socket: the door's end speaks telnet, the test's end is the
// client, which answers the negotiation late, amid the keys, and ends lines with CR NUL.
void TelnetCaller(TranscriptSession& t) {
  auto ends = std::make_shared<SocketEnds>();
  auto connection = std::make_shared<platform::SocketConnection>(ends->pair.door, ends->pair.door, true);
  t.scenario.UseLine([connection](int, std::string&) { return platform::OpenSocketLine(connection); });
  auto received = std::make_shared<std::string>();
  t.AtEveryWait([ends, received] { *received += Drained(ends->pair.peer); });
  t.CallerBytesFrom([ends, received] { return *received + Drained(ends->pair.peer); });
  const auto types = [&t, ends](const std::string& bytes) {
    t.scenario.Then([ends, bytes] {
      EXPECT_EQ(send(ends->pair.peer, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
    });
  };
  t.RemoteCaller();
  types(Iac(kDo, kEcho) + std::string("\r\0", 2));
  types(Iac(kDo, kSuppressGoAhead) + "H" + std::string("\r\0", 2));
  types("\r\n");
  types(std::string{kIac, kIac} + "\r\n");
  types("Q\r\n");
  t.Run();
}

// A UTF-8 caller: the door's screens in UTF-8, and a search for what he typed in it.
void Utf8Caller(TranscriptSession& t) {
  t.scenario.Prepare().equipment.port.SetUtf8(true);
  t.RemoteCaller();
  t.Answers({"", "S", "1", "T", "Caf\xc3\xa9 \xe2\x94\x80", "", "Q", "Q"});
  t.Run();
}

// A watcher attached to the node's published screen, served at every wait as the
// door's loop serves it; frames go out at once, so that each wait sends one.
void Watched(TranscriptSession& t) {
  auto run_directory = std::make_shared<TempDir>();
  auto publisher = std::make_shared<platform::ScreenPublisher>(
      platform::ScreenPublisher::Options{.stuck_seconds = 10, .goodbye_seconds = 0.2, .frame_seconds = 0});
  EXPECT_EQ(publisher->Open(run_directory->path(), "1"), "");
  const int watcher = ConnectUnixSocket(platform::NodeFilePath(run_directory->path(), "1", ".sock"));
  EXPECT_GE(watcher, 0);
  auto watched = std::make_shared<std::string>();
  t.AtEveryWait([&t, publisher, watcher, watched] {
    publisher->Poll();
    publisher->Render(t.scenario.video);
    *watched += Drained(watcher);
  });
  t.RemoteCaller();
  t.Answers({"", "S", "1", "E", "", "Q", "Q"});
  t.Run();
  publisher->End(t.scenario.video, "the caller went back to the board");
  *watched += Drained(watcher);
  close(watcher);
  t.AddOutput("watcher.bin", *watched);
}

// The probe's request for a list of boards on this host's loopback addresses: the
// one place that says they may be probed.
maintenance::ProbeRequest LoopbackProbe(const std::string& list) { return {list, 1, 0, platform::ConnectReach::kAny}; }

void Probe(TranscriptSession& t) {
  TcpListener answering;
  ClosedPort closed;
  const std::string up = std::to_string(answering.port());
  const std::string shut = std::to_string(closed.port());
  t.Placeholder(up, "<answering port>");
  t.Placeholder(shut, "<closed port>");
  t.scenario.WriteFile("LIST/NET.LST", InternetRecord("Up Board", "127.0.0.1:" + up) +
                                           InternetRecord("Named Board", "up.test:" + up) +
                                           InternetRecord("Shut Board", "127.0.0.1:" + shut) +
                                           InternetRecord("Gone Board", "nowhere.test:23") +
                                           InternetRecord("Phone Board", "609-555-1212"));
  t.scenario.WriteFile("LIST/NET.SEN", "nowhere.test:23 2026-01-01\n");
  // Names resolve by this table alone, never by a name server.
  const std::map<std::string, std::vector<std::string>> names = {{"up.test", {"127.0.0.1"}}};
  const auto lookup = [names](const std::string& host) {
    auto found = names.find(host);
    return found == names.end() ? std::vector<std::string>{} : found->second;
  };
  t.Begin();
  std::ostringstream out;
  std::ostringstream problems;
  const int status = maintenance::RunProbeCommand(t.scenario.files(), t.scenario.clock, LoopbackProbe("LIST/NET.LST"),
                                                  out, problems, lookup);
  t.AddOutput("stdout.txt", out.str());
  t.AddOutput("stderr.txt", problems.str());
  t.AddOutput("status.txt", std::to_string(status) + "\n");
}

void Convert(TranscriptSession& t) {
  std::ifstream fixture(std::string(VINTA_SOURCE_DIR) + "/tests/fixtures/syncterm.lst", std::ios::binary);
  std::ostringstream bytes;
  bytes << fixture.rdbuf();
  t.scenario.WriteFile("syncterm.lst", bytes.str());
  t.Begin();
  std::ostringstream out;
  std::ostringstream problems;
  const int status =
      maintenance::RunConvertCommand(t.scenario.files(), t.scenario.clock, {"syncterm.lst", "LIST/NET.LST"}, out, problems);
  t.AddOutput("stdout.txt", out.str());
  t.AddOutput("stderr.txt", problems.str());
  t.AddOutput("status.txt", std::to_string(status) + "\n");
}

}  // namespace

std::vector<TranscriptCase> LineCases() {
  return {
      {"telnet_caller", TelnetCaller}, {"utf8_caller", Utf8Caller},        {"watched_session", Watched},
      {"probe_internet_list", Probe},  {"convert_syncterm_list", Convert},
  };
}

}  // namespace vinta::testing
