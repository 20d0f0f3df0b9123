// The receive queue, the one-packet-per-tick timer and the dispatch by command code.
#include "ShellFixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <thread>

namespace {

// A response 8 that fails with the given text: its handler shows the text, so the error list
// tells which packets were handled, and in which order.
std::string Failure(const std::string& text) {
    return ShellTest::Packet(8, {{1, "0"}, {3, text}});
}

} // namespace

// Each case is delivered alone and ticked once. None may show an error, send a packet or stay in
// RecvList, so a rejected packet is dropped no later than the tick that takes it.
TEST_F(ShellTest, PacketsThatAreNoServiceResponseAreDroppedSilently) {
    TFormWorkbench& window = MakeWindow();
    const std::string valid = Failure("x");
    std::string wrongTrailer = valid;
    wrongTrailer.back() = '\x07';
    std::string badCode = valid;
    badCode[1] = 'G';
    struct Case {
        const char* Name;
        std::string Bytes;
        std::int32_t Sender;
    };
    // The "9 bytes" case joins the first four and last five bytes of a valid packet. The others
    // change the trailer's last byte, put a non-hex character at offset 1 of the code, use a
    // request code or an unknown code, send no bytes, or come from a sender other than the default
    // service peer.
    const Case cases[] = {{"9 bytes", valid.substr(0, 4) + valid.substr(valid.size() - 5), 8100},
                          {"wrong trailer", wrongTrailer, 8100},
                          {"code no hex", badCode, 8100},
                          {"request code 3", Packet(3, {{1, "x"}}), 8100},
                          {"unknown code 99", Packet(99, {}), 8100},
                          {"empty", std::string(), 8100},
                          {"another sender", valid, 10000001},
                          {"a service account", valid, 8101}};
    for (const Case& c : cases) {
        Deliver(c.Bytes, c.Sender);
        window.TimerDoRecvTimer();
        EXPECT_TRUE(Errors.empty()) << c.Name;
        EXPECT_TRUE(FakeSdk().Packets.empty()) << c.Name;
        EXPECT_TRUE(window.RecvList.empty()) << c.Name;
    }
    // The same bytes from the service peer are handled.
    Deliver(valid);
    window.TimerDoRecvTimer();
    EXPECT_EQ(Errors.size(), 1u);
}

// One packet per tick: the second waits in the queue, and a third tick on the empty queue handles
// nothing.
TEST_F(ShellTest, TwoPacketsOfOneBurstAreHandledOnTwoTicksInOrder) {
    TFormWorkbench& window = MakeWindow();
    Deliver(Failure("first"));
    Deliver(Failure("second"));
    window.TimerDoRecvTimer();
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_EQ(Errors[0].Message, QStringLiteral("first"));
    window.TimerDoRecvTimer();
    ASSERT_EQ(Errors.size(), 2u);
    EXPECT_EQ(Errors[1].Message, QStringLiteral("second"));
    window.TimerDoRecvTimer();
    EXPECT_EQ(Errors.size(), 2u);
}

// Here the window's own receive timer runs while another thread delivers 300 packets, so queue
// writes and timer reads overlap. Events are pumped for up to 20 seconds until every packet has
// been shown.
TEST_F(ShellTest, PacketsFromTheSdkThreadWhileTheTimerRunsArriveInOrder) {
    TFormWorkbench& window = MakeWindow();
    constexpr int count = 300;
    window.TimerDoRecv->start();
    std::thread sdkThread([] {
        for (int i = 0; i < count; ++i) {
            Deliver(Failure(std::to_string(i)));
            // Yielding every 50 packets gives the GUI thread a chance to run its timer between
            // bursts.
            if (i % 50 == 0) {
                std::this_thread::yield();
            }
        }
    });
    QElapsedTimer waited;
    waited.start();
    while (Errors.size() < count && waited.elapsed() < 20000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    sdkThread.join();
    ASSERT_EQ(Errors.size(), static_cast<std::size_t>(count));
    // Each message is its own index, so a lost, doubled or reordered packet fails at its position.
    for (int i = 0; i < count; ++i) {
        ASSERT_EQ(Errors[static_cast<std::size_t>(i)].Message, QString::number(i));
    }
}

TEST_F(ShellTest, AnErrorInAResponseHandlerIsShownAndTheNextPacketStillComes) {
    TFormWorkbench& window = MakeWindow();
    // Response 8 sends request 12; a failing send raises inside the handler.
    FakeSdk().SendError = "send failed";
    // Field 1 "1" makes the response 8 handler send a request, and that send throws. The shown
    // text gains a full stop and the application title as caption.
    Deliver(Packet(8, {{1, "1"}, {2, "2026-01-02 03:04:05"}}));
    Deliver(Failure("next"));
    window.TimerDoRecvTimer();
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_EQ(Errors[0],
              (TShownError{QStringLiteral("send failed."), QStringLiteral("开发者客户端")}));
    // The failing packet has already left the queue, so only "next" waits, and the next tick still
    // handles it.
    EXPECT_EQ(window.RecvList.size(), 1u);
    FakeSdk().SendError.clear();
    window.TimerDoRecvTimer();
    ASSERT_EQ(Errors.size(), 2u);
    EXPECT_EQ(Errors[1].Message, QStringLiteral("next"));
}

// An exception escaping any event handler, here a timer slot, is shown the same way as one from a
// response handler: message plus full stop, under the application title.
TEST_F(ShellTest, AnErrorThatEscapesAWindowEventIsShownWithTheApplicationTitle) {
    MakeWindow();
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout,
                     [] { throw std::runtime_error("Error: not a Hex String"); });
    timer.start(0);
    QElapsedTimer waited;
    waited.start();
    while (Errors.empty() && waited.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_EQ(Errors[0], (TShownError{QStringLiteral("Error: not a Hex String."),
                                      QStringLiteral("开发者客户端")}));
}
