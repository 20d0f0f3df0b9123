/*
 * Keeps SMS codes as a bounded log. AddSmsCode inserts a code and trims the table, LastSmsSentAt
 * gives a phone's latest send time, and SmsOutbox lists every code, newest first.
 */
#include "Store.h"

std::optional<std::int64_t> Store::LastSmsSentAt(const std::string& phone) {
    auto query = db_.Use("SELECT MAX(sent_at) FROM sms_codes WHERE phone = ?1");
    query->Bind(1, phone);
    // MAX over no rows still yields one NULL row, so an unknown phone is caught here.
    if (!query->Step() || query->IsNull(0)) {
        return std::nullopt;
    }
    return query->Int(0);
}

void Store::AddSmsCode(const SmsRecord& record, std::size_t keep) {
    Transaction transaction(db_);
    db_.Use("INSERT INTO sms_codes (phone, code, sent_at) VALUES (?1, ?2, ?3)")
        ->Bind(1, record.phone)
        .Bind(2, record.code)
        .Bind(3, record.sentAt)
        .Run();
    // Keeps rows with seq above MAX(seq) - keep. With a MAX of 50 and keep 10, seq up to 40 goes.
    db_.Use("DELETE FROM sms_codes WHERE seq <= (SELECT MAX(seq) FROM sms_codes) - ?1")
        ->Bind(1, static_cast<std::int64_t>(keep))
        .Run();
    transaction.Commit();
}

std::vector<SmsRecord> Store::SmsOutbox() {
    std::vector<SmsRecord> records;
    auto query = db_.Use("SELECT phone, code, sent_at FROM sms_codes ORDER BY seq DESC");
    while (query->Step()) {
        records.push_back({query->Bytes(0), query->Bytes(1), query->Int(2)});
    }
    return records;
}
