// Records that the service peer sends inside response fields, in one place for the client,
// which reads them, and the sandbox, which builds them. Integers are little-endian on the
// wire whatever the host is, so they are kept as bytes with accessors.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// A signed 32-bit integer stored least significant byte first.
struct LeInt32 {
    std::array<std::uint8_t, 4> Bytes;

    std::int32_t Get() const;
    void Set(std::int32_t value);
};

// ID type: the item index of the purchase tab's type box, field 2 of the purchase request
// and the type byte of IDListRec.
enum class IDType : std::uint8_t { App = 0, Product = 1, Gateway = 2, Service = 3 };

// GBK name of an ID type code ("应用型", "单品型", "网关型", "服务型"); empty for any other code.
std::string_view IDTypeName(std::uint8_t code);

// One ID of a purchase (response 18, field 8).
struct NewIDRec {
    LeInt32 ID;
    std::array<char, 8> Password; // the ID's login password, 8 bytes as they are
};
static_assert(sizeof(NewIDRec) == 12 && alignof(NewIDRec) == 1);
static_assert(std::is_trivially_copyable_v<NewIDRec>);
static_assert(offsetof(NewIDRec, ID) == 0 && offsetof(NewIDRec, Password) == 4);

// One ID of the list of all bought IDs (response 20, field 8).
struct IDListRec {
    LeInt32 Category;
    LeInt32 ID;
    std::array<char, 8> Password;
    std::uint8_t Type; // an IDType code
};
static_assert(sizeof(IDListRec) == 17 && alignof(IDListRec) == 1);
static_assert(std::is_trivially_copyable_v<IDListRec>);
static_assert(offsetof(IDListRec, Category) == 0 && offsetof(IDListRec, ID) == 4 &&
              offsetof(IDListRec, Password) == 8 && offsetof(IDListRec, Type) == 16);

// The password is cut or filled with zero bytes to 8 bytes.
NewIDRec MakeNewIDRec(std::int32_t id, std::string_view password);
IDListRec MakeIDListRec(std::int32_t category, std::int32_t id, std::string_view password,
                        IDType type);

// The records of a field, back to back with no count; none when the field's length is not a
// whole multiple of the record size.
template <class Rec> std::vector<Rec> ReadRecords(std::string_view bytes) {
    std::vector<Rec> records;
    if (bytes.size() % sizeof(Rec) != 0) {
        return records;
    }
    records.resize(bytes.size() / sizeof(Rec));
    if (!records.empty()) {
        std::memcpy(records.data(), bytes.data(), bytes.size());
    }
    return records;
}

template <class Rec> std::string PackRecords(const std::vector<Rec>& records) {
    std::string bytes(records.size() * sizeof(Rec), '\0');
    if (!records.empty()) {
        std::memcpy(bytes.data(), records.data(), bytes.size());
    }
    return bytes;
}

// One transaction (response 21, field 4). Inside the field, fields are separated by the byte
// 0x02 and records by 0x01.
struct TradeRec {
    std::string Time;   // 14 digits: yyyymmddhhnnss
    std::string Amount; // cents, decimal
    std::string OrderNumber;
    std::string TransactionNumber; // the WeChat transaction number
    std::string Description;
};

inline constexpr char TradeRecordSeparator = '\x01';
inline constexpr char TradeFieldSeparator = '\x02';

// Bytes 0x01, 0x02, CR and LF inside a field would split it when read back; each becomes a
// space.
std::string PackTradeRecords(const std::vector<TradeRec>& records);

// One product category (response 13, field 1): 14 time digits, the category number as 8 hex
// digits, the order number ("0" when free), ":" and the name. Entries are separated by 0xFE.
struct ProdEntry {
    std::string Time; // 14 digits: yyyymmddhhnnss
    std::uint32_t Number = 0;
    std::string OrderNumber; // decimal text, "0" when the category was free
    std::string Name;
};

inline constexpr char ProdEntrySeparator = '\xFE';

// Time cut or filled with "0" to 14 bytes; number in upper-case hex. CR, LF and ":" in the
// order number, and CR and LF in the name, become spaces, so that the entry reads back the
// same. A name byte 0xFE cannot be kept apart from the separator (it is also a GBK trail
// byte); callers keep such names out.
std::string PackProdEntry(const ProdEntry& entry);
std::string PackProdEntries(const std::vector<ProdEntry>& entries);

// Reads one entry leniently: a short entry gives a shorter time and number 0; number bytes
// that are not all hex digits read as 0; without a ":" after the 22nd byte the order number
// is empty and the whole rest is the name.
ProdEntry ReadProdEntry(std::string_view entry);
