/*
 * Sends real HTTP requests to a server on the loopback address and checks the results a WebRequest
 * reports. The server answers on its own thread while the test thread runs frames, so nothing is
 * finished when Send returns. RunToEnd joins the two by sending a request and running the engine
 * until it is done. SetUp starts the server for each test and TearDown stops it before the engine
 * goes.
 */
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/net/WebRequest.h"
#include "tests/support/ClosedPort.h"
#include "tests/support/engine/EngineFixture.h"

using engine::WebRequest;

class WebRequestTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    server.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
      res.set_header("X-Answer", "42");
      res.set_content("{\"fine\": true}", "application/json");
    });
    server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
    });
    server.Get("/fail", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
    server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
      std::this_thread::sleep_for(std::chrono::milliseconds(400));
      res.set_content("late", "text/plain");
    });
    // Binding first gives a free port number before the listening thread exists, so Url can be
    // used as soon as SetUp ends. The loop after the thread starts holds the test back until the
    // server is running.
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  void TearDown() override {
    // Stopping makes the listening call return, without which the join would wait for ever. The
    // join is needed because destroying a std::thread that is still joinable ends the process.
    server.stop();
    thread.join();
    EngineTest::TearDown();
  }
  std::string Url(const std::string& path) {
    return "http://127.0.0.1:" + std::to_string(port) + path;
  }
  std::shared_ptr<WebRequest> RunToEnd(std::shared_ptr<WebRequest> r) {
    r->Send();
    EXPECT_TRUE(h->RunUntilReal([&] { return r->isDone(); }));
    return r;
  }
  httplib::Server server;
  std::thread thread;
  int port = 0;
};

TEST_F(WebRequestTest, GetAndPostCarryBodiesHeadersAndStatus) {
  auto get = RunToEnd(WebRequest::Get(Url("/ok")));
  EXPECT_EQ(get->result(), WebRequest::Result::Success);
  EXPECT_EQ(get->responseCode(), 200);
  EXPECT_EQ(get->text(), "{\"fine\": true}");
  // Set as "X-Answer" and asked for in lower case: header names are matched without regard to
  // case.
  EXPECT_EQ(get->GetResponseHeader("x-answer"), "42");

  auto post = RunToEnd(
      WebRequest::Post(Url("/echo"), "data={\"a\":1}", "application/x-www-form-urlencoded"));
  EXPECT_EQ(post->result(), WebRequest::Result::Success);
  // The server echoes the content type, a bar and the body, so one comparison shows that both
  // arrived unchanged.
  EXPECT_EQ(post->text(), "application/x-www-form-urlencoded|data={\"a\":1}");
}

TEST_F(WebRequestTest, FailuresAreReportedAsSuch) {
  struct Case {
    std::string url;
    int timeoutMs;
    WebRequest::Result expected;
  };
  const int closedPort = test_support::ClosedLoopbackPort();
  // A status of 500 is a ProtocolError because a server did answer. The other three end with no
  // answer: /slow takes 400 ms against a limit of 100 ms, one port is closed, and a file address
  // is refused.
  const Case cases[] = {
      {Url("/fail"), 10000, WebRequest::Result::ProtocolError},
      {Url("/slow"), 100, WebRequest::Result::ConnectionError},  // times out
      {"http://127.0.0.1:" + std::to_string(closedPort) + "/", 10000,
       WebRequest::Result::ConnectionError},
      {"file:///etc/passwd", 10000, WebRequest::Result::ConnectionError},
  };
  for (auto& c : cases) {
    auto r = WebRequest::Get(c.url);
    r->timeoutMs = c.timeoutMs;
    RunToEnd(r);
    EXPECT_EQ(r->result(), c.expected) << c.url << ": " << r->error();
    EXPECT_TRUE(r->isDone());
  }
}

TEST_F(WebRequestTest, AnOfflineDeviceReachesNoServer) {
  // Atomic because the handler counts on a server thread while the test reads it here.
  std::atomic<int> served{0};
  server.Get("/count", [&](const httplib::Request&, httplib::Response& res) {
    ++served;
    res.set_content("ok", "text/plain");
  });
  h->engine().device().networkAvailable = false;
  auto r = RunToEnd(WebRequest::Get(Url("/count")));
  EXPECT_EQ(r->result(), WebRequest::Result::ConnectionError);
  EXPECT_EQ(r->error(), "the device is offline");
  h->engine().device().networkAvailable = true;
  EXPECT_EQ(RunToEnd(WebRequest::Get(Url("/count")))->result(), WebRequest::Result::Success);
  // Two requests were made and one was served, so the offline one failed before reaching the
  // server.
  EXPECT_EQ(served, 1);
}

TEST_F(WebRequestTest, ASlowAnswerNeverHoldsAFrameAndARoutineResumesWhenItArrives) {
  struct Client : engine::Component {
    std::string got;
    // The address is taken by value so that the coroutine keeps its own copy; a reference to the
    // caller's temporary would dangle after the first wait.
    engine::Routine Fetch(std::string url) {
      auto r = WebRequest::Get(url)->Send();
      // The request is awaited as its base type, AsyncOperation, and r keeps it alive until its
      // text has been read.
      co_await std::static_pointer_cast<engine::AsyncOperation>(r);
      got = r->text();
    }
  };
  auto* c = engine::GameObject::Create("Client")->AddComponent<Client>();
  c->StartRoutine(c->Fetch(Url("/slow")));
  h->RunFrames(3);  // frames go on while the server sleeps
  EXPECT_TRUE(c->got.empty());
  EXPECT_TRUE(h->RunUntilReal([&] { return !c->got.empty(); }));
  EXPECT_EQ(c->got, "late");
}
