// The receive path: the SDK's thread queues a copy of each packet, the GUI thread's receive
// timer takes one per tick and hands it to the routine of its command code.
#include "DispatchTable.h"
#include "ErrorBox.h"
#include "SilentAbort.h"
#include "UnitVars.h"
#include "UnitWorkbench.h"

#include <exception>

void TFormWorkbench::RecvCallback(std::uint8_t kind, std::int32_t sender, std::uint16_t subNumber,
                                  const char* data, std::int32_t count) {
    TFormWorkbench* window = FormWorkbench.load();
    if (window == nullptr) {
        return;
    }
    TRecvPack record;
    record.Kind = kind;
    record.Sender = sender;
    record.SubNumber = subNumber;
    if (data != nullptr && count > 0) {
        record.Data.assign(data, static_cast<std::size_t>(count));
    }
    record.Count = static_cast<std::int32_t>(record.Data.size());
    const std::lock_guard lock(window->RecvLock);
    window->RecvList.push_back(std::move(record));
}

void TFormWorkbench::TimerDoRecvTimer() {
    std::optional<TRecvPack> record;
    {
        const std::lock_guard lock(RecvLock);
        if (!RecvList.empty()) {
            record = std::move(RecvList.front());
            RecvList.pop_front();
        }
    }
    if (!record) {
        return;
    }
    // The record is released when it leaves this scope, also when its handler failed.
    try {
        DispatchPack(*record);
    } catch (const EAbort&) {
        // Silent by design: nothing to show.
    } catch (const std::exception& error) {
        ShowUncaughtError(error.what());
    } catch (...) {
        ShowUncaughtError("Unknown error");
    }
}

void TFormWorkbench::DispatchPack(const TRecvPack& record) {
    // Only the service peer answers our requests; anyone else could send us a packet.
    if (record.Sender != ServiceId) {
        return;
    }
    if (!IsValidPack(record.Data.data(), record.Data.size())) {
        return;
    }
    const int code = GetPackCmd(record.Data);
    const std::string fields(PackFieldList(record.Data));
    for (const TDispatchRow& row : DispatchTable()) {
        if (row.Code == code) {
            (this->*row.Routine)(fields);
            return;
        }
    }
}
