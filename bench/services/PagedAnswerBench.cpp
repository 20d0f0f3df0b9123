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
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

std::string Packet(int code, const std::vector<std::pair<int, std::string>>& fields) {
    TMakePackage package;
    package.Cmd = code;
    for (const auto& [tag, value] : fields) {
        package.AddField(tag, value);
    }
    return package.GetPackage();
}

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

void Run(const char* name, int pages, int perPage,
         const std::function<std::string(int, int, int)>& makePage,
         const std::function<const std::string&(const TFormWorkbench&)>& collected) {
    TFormWorkbench window;
    window.TimerDoRecv->stop();
    window.TimerButtonEnable->stop();
    window.Online = true;
    window.show();
    QCoreApplication::processEvents();

    std::vector<std::string> packets;
    for (int index = 0; index < pages; ++index) {
        packets.push_back(makePage(pages, index, perPage));
    }
    const int blocksBefore = window.MemoInfo->blockCount();

    const Clock::time_point start = Clock::now();
    for (const std::string& packet : packets) {
        FakeSdk().OnRecv(0, TFormWorkbench::ServiceId, 0, packet.data(),
                         static_cast<std::int32_t>(packet.size()));
    }
    std::vector<double> ticks;
    for (int i = 0; i < pages; ++i) {
        const Clock::time_point before = Clock::now();
        window.TimerDoRecvTimer();
        ticks.push_back(Ms(Clock::now() - before));
    }
    const double total = Ms(Clock::now() - start);
    const Clock::time_point paintStart = Clock::now();
    window.MemoInfo->repaint();
    QCoreApplication::processEvents();
    const double paint = Ms(Clock::now() - paintStart);

    // The final AddLog alone: the same text once more into a fresh window's log.
    TFormWorkbench fresh;
    fresh.TimerDoRecv->stop();
    fresh.TimerButtonEnable->stop();
    const Clock::time_point addStart = Clock::now();
    fresh.AddLog(FromGbk(collected(window)), true, false);
    const double addLog = Ms(Clock::now() - addStart);

    std::vector<double> handlers(ticks.begin(), ticks.end() - 1);
    std::sort(handlers.begin(), handlers.end());
    double handlerSum = 0;
    for (double t : handlers) {
        handlerSum += t;
    }
    std::printf("%s: %d records in %d pages of %d, %zu bytes of text, %d log lines added\n", name,
                pages * perPage, pages, perPage, collected(window).size(),
                window.MemoInfo->blockCount() - blocksBefore);
    std::printf("  handler per page (ticks 1..%d): median %.3f ms, max %.3f ms, sum %.3f ms\n",
                pages - 1, handlers[handlers.size() / 2], handlers.back(), handlerSum);
    std::printf("  last tick (its handler and the final AddLog): %.3f ms\n", ticks.back());
    std::printf("  final AddLog alone (same text, fresh log): %.3f ms\n", addLog);
    std::printf("  handlers and final AddLog together: %.3f ms\n", handlerSum + ticks.back());
    std::printf("  total, first page queued to text in the log: %.3f ms\n", total);
    std::printf("  first paint of the log afterwards: %.3f ms\n", paint);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TWorkbenchApp app(argc, argv);
    QTemporaryDir scratch;
    InstallSettings install = MakeRandomInstallSettings();
    install.ServerAddr = "127.0.0.1";
    const std::string installFile = scratch.filePath(QStringLiteral("install.ini")).toStdString();
    if (!scratch.isValid() || !SaveInstallSettings(installFile, install)) {
        std::fprintf(stderr, "cannot write the installation file\n");
        return 1;
    }
    qputenv("WORKBENCH_INSTALL_FILE", QByteArray::fromStdString(installFile));
    qputenv("XDG_DATA_HOME", scratch.filePath(QStringLiteral("data")).toLocal8Bit());
    SettingsPathOverride() = scratch.filePath(QStringLiteral("workbench.ini"));
    Sdk() = FakeSdkApi();
    int errors = 0;
    SetErrorHook([&errors](const QString&, const QString&) { ++errors; });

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
