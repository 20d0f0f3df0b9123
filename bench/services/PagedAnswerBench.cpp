// Times the paged answers of a large account through the main window (offscreen, fake SDK):
// a bought-ID list of 100,000 records and a purchase result of 10,000, in pages of 1,000.
// Prints the time of each receive tick (one page through its handler), the final AddLog,
// and the total from the first page queued to the text in the log.
#include "ErrorBox.h"
#include "FakeSdk.h"
#include "SdkApi.h"
#include "ServiceRecords.h"
#include "TextCodec.h"
#include "UnitWorkbench.h"
#include "WorkbenchApp.h"
#include "WorkbenchSettings.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace {

// Wall time, and the CPU time of this thread: on a busy machine the wall time holds the
// waits for a core, the CPU time only the work.
struct TStopwatch {
    // Both starts are taken at construction, so declaring a TStopwatch starts it.
    double WallStart = Now(CLOCK_MONOTONIC);
    double CpuStart = Now(CLOCK_THREAD_CPUTIME_ID);

    static double Now(clockid_t clock) {
        timespec time{};
        clock_gettime(clock, &time);
        // Milliseconds as a double: 2 s and 500,000 ns give 2,000 + 0.5 = 2,000.5 ms.
        return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6;
    }
    double Wall() const { return Now(CLOCK_MONOTONIC) - WallStart; }
    // Counts only this thread's CPU time; work done on other threads is not in it.
    double Cpu() const { return Now(CLOCK_THREAD_CPUTIME_ID) - CpuStart; }
};

struct TTimes {
    double Wall = 0;
    double Cpu = 0;
};

TTimes Measure(const TStopwatch& watch) {
    return {watch.Wall(), watch.Cpu()};
}

void PrintLine(const char* what, const TTimes& times) {
    std::printf("  %-52s %9.3f ms wall %9.3f ms cpu\n", what, times.Wall, times.Cpu);
}

std::string Packet(int code, const std::vector<std::pair<int, std::string>>& fields) {
    TMakePackage package;
    package.Cmd = code;
    for (const auto& [tag, value] : fields) {
        package.AddField(tag, value);
    }
    return package.GetPackage();
}

// Record n = index × perPage + i runs across the pages without gaps: page 3 of 1,000 holds n 3,000
// to 3,999. Fields 6 and 7 carry the page count and this page's index; the other fields are the
// same on every page.
std::string IDListPage(int pages, int index, int perPage) {
    std::vector<IDListRec> records;
    for (int i = 0; i < perPage; ++i) {
        const int n = index * perPage + i;
        records.push_back(MakeIDListRec(1000 + n % 7, 20000000 + n,
                                        "pw" + std::to_string(n % 1000000),
                                        static_cast<IDType>(n % 4)));
    }
    return Packet(20, {{1, "25000"},
                       {2, "25000"},
                       {3, "25000"},
                       {4, "25000"},
                       {5, "100000"},
                       {6, std::to_string(pages)},
                       {7, std::to_string(index)},
                       {8, PackRecords(records)}});
}

// Same numbering as IDListPage, with command 18 and NewIDRec records; fields 1 to 5 are fixed, and
// 6 and 7 give the page count and index.
std::string PurchasePage(int pages, int index, int perPage) {
    std::vector<NewIDRec> records;
    for (int i = 0; i < perPage; ++i) {
        const int n = index * perPage + i;
        records.push_back(MakeNewIDRec(30000000 + n, "pw" + std::to_string(n % 1000000)));
    }
    return Packet(18, {{1, "1"},
                       {2, "1000"},
                       {3, "2"},
                       {4, "10000"},
                       {5, "202601020001"},
                       {6, std::to_string(pages)},
                       {7, std::to_string(index)},
                       {8, PackRecords(records)}});
}

// Queues every page first, then drives the receive handler by hand once per page, timing each
// tick; collected selects the text the pages build up in the window, which is printed by size and
// replayed into a fresh window's AddLog.
void Run(const char* name, int pages, int perPage,
         const std::function<std::string(int, int, int)>& makePage,
         const std::function<const std::string&(const TFormWorkbench&)>& collected) {
    TFormWorkbench window;
    // With both timers stopped, the receive handler runs only from the explicit calls below, each
    // inside its own stopwatch.
    window.TimerDoRecv->stop();
    window.TimerButtonEnable->stop();
    window.Online = true;
    window.show();
    QCoreApplication::processEvents();

    std::vector<std::string> packets;
    // All pages are built before any stopwatch starts, so packing the records is not in the times.
    for (int index = 0; index < pages; ++index) {
        packets.push_back(makePage(pages, index, perPage));
    }
    // Taken before the pages go in, so the printed figure counts only the log lines this run adds.
    const int blocksBefore = window.MemoInfo->blockCount();

    const TStopwatch total;
    for (const std::string& packet : packets) {
        // Each page enters through the fake SDK's receive entry under the window's service ID; the
        // total stopwatch was started just before the first.
        FakeSdk().OnRecv(0, TFormWorkbench::ServiceId, 0, packet.data(),
                         static_cast<std::int32_t>(packet.size()));
    }
    std::vector<TTimes> ticks;
    // One tick per queued page; the last tick also carries the final AddLog, which is why it is
    // reported apart below.
    for (int i = 0; i < pages; ++i) {
        const TStopwatch tick;
        window.TimerDoRecvTimer();
        ticks.push_back(Measure(tick));
    }
    const TTimes totalTimes = Measure(total);
    const TStopwatch paint;
    // The repaint and the event pass measure the first paint of the log after all of the text went
    // in.
    window.MemoInfo->repaint();
    QCoreApplication::processEvents();
    const TTimes paintTimes = Measure(paint);

    // The final AddLog alone: the same text once more into a fresh window's log.
    TFormWorkbench fresh;
    // The fresh window's timers are stopped too, so only AddLog runs inside its stopwatch.
    fresh.TimerDoRecv->stop();
    fresh.TimerButtonEnable->stop();
    const TStopwatch addLog;
    fresh.AddLog(FromGbk(collected(window)), true, false);
    const TTimes addLogTimes = Measure(addLog);

    // Every tick but the last. This needs at least two pages, or the median at 523 reads an empty
    // vector; both runs here use 10 or more.
    std::vector<TTimes> handlers(ticks.begin(), ticks.end() - 1);
    TTimes handlerSum;
    TTimes handlerMax;
    for (const TTimes& t : handlers) {
        handlerSum.Wall += t.Wall;
        handlerSum.Cpu += t.Cpu;
        handlerMax.Wall = std::max(handlerMax.Wall, t.Wall);
        handlerMax.Cpu = std::max(handlerMax.Cpu, t.Cpu);
    }
    // Sorted by wall time only, so the median line prints the wall and CPU of one tick, and its
    // CPU figure is not the CPU median.
    std::sort(handlers.begin(), handlers.end(),
              [](const TTimes& a, const TTimes& b) { return a.Wall < b.Wall; });
    std::printf("%s: %d records in %d pages of %d, %zu bytes of text, %d log lines added\n", name,
                pages * perPage, pages, perPage, collected(window).size(),
                window.MemoInfo->blockCount() - blocksBefore);
    // Middle element: with 99 handlers index 49, with 9 index 4.
    PrintLine("handler per page, median (ticks before the last)", handlers[handlers.size() / 2]);
    PrintLine("handler per page, max", handlerMax);
    PrintLine("handlers of the pages before the last, sum", handlerSum);
    PrintLine("last tick (its handler and the final AddLog)", ticks.back());
    PrintLine("final AddLog alone (same text, fresh log)", addLogTimes);
    // The handlers before the last, plus the whole last tick.
    PrintLine("all handlers and the final AddLog together",
              {handlerSum.Wall + ticks.back().Wall, handlerSum.Cpu + ticks.back().Cpu});
    PrintLine("total, first page queued to text in the log", totalTimes);
    PrintLine("first paint of the log afterwards", paintTimes);
}

} // namespace

int main(int argc, char** argv) {
    // Set before the application object is made, so the window can be shown without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TWorkbenchApp app(argc, argv);
    QTemporaryDir scratch;
    InstallSettings install = MakeRandomInstallSettings();
    install.ServerAddr = "127.0.0.1";
    const std::string installFile = scratch.filePath(QStringLiteral("install.ini")).toStdString();
    // The installation, data and settings paths all lie in the scratch folder, which QTemporaryDir
    // removes when it goes out of scope.
    if (!scratch.isValid() || !SaveInstallSettings(installFile, install)) {
        std::fprintf(stderr, "cannot write the installation file\n");
        return 1;
    }
    qputenv("WORKBENCH_INSTALL_FILE", QByteArray::fromStdString(installFile));
    qputenv("XDG_DATA_HOME", scratch.filePath(QStringLiteral("data")).toLocal8Bit());
    SettingsPathOverride() = scratch.filePath(QStringLiteral("workbench.ini"));
    Sdk() = FakeSdkApi();
    int errors = 0;
    // Each error reported through the hook is counted; any at all makes the program exit 1 after
    // both runs.
    SetErrorHook([&errors](const QString&, const QString&) { ++errors; });

    // 100 pages of 1,000 give 100,000 bought-ID records; the purchase run's 10 pages give 10,000.
    Run("bought-ID list", 100, 1000, IDListPage,
        [](const TFormWorkbench& w) -> const std::string& { return w.GMListText; });
    Run("purchase result", 10, 1000, PurchasePage,
        [](const TFormWorkbench& w) -> const std::string& { return w.GMResultText; });
    if (errors != 0) {
        std::fprintf(stderr, "%d error boxes\n", errors);
        return 1;
    }
    return 0;
}
