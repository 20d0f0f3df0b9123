// Receiver-list parser: turns a text such as "1001,1002.3,#,#7" into fixed 8-byte receiver
// records, one per item. Usable from C and C++; the library keeps no state.
#ifndef ADR_ADR_H
#define ADR_ADR_H

#include <stddef.h>
#include <stdint.h>

#define ADR_API __attribute__((visibility("default")))

#ifdef __cplusplus
#define ADR_STATIC_ASSERT static_assert
extern "C" {
#else
#define ADR_STATIC_ASSERT _Static_assert
#endif

// One receiver record as it lies in the caller's array (little-endian).
typedef struct TAdrRecord {
    uint8_t kind;       // AdrKindId or AdrKindHash
    uint8_t reserved;   // always 0
    uint16_t subNumber; // 0 when the entry has none, always 0 for a hash entry
    uint32_t id;        // the ID, or the number of a hash entry
} TAdrRecord;

ADR_STATIC_ASSERT(sizeof(TAdrRecord) == 8, "a receiver record is 8 bytes");
ADR_STATIC_ASSERT(offsetof(TAdrRecord, kind) == 0, "kind at offset 0");
ADR_STATIC_ASSERT(offsetof(TAdrRecord, reserved) == 1, "reserved byte at offset 1");
ADR_STATIC_ASSERT(offsetof(TAdrRecord, subNumber) == 2, "sub-number at offset 2");
ADR_STATIC_ASSERT(offsetof(TAdrRecord, id) == 4, "ID at offset 4");

enum {
    AdrKindHash = 0,
    AdrKindId = 1,
};

// Limits of a receiver list.
enum {
    AdrMaxTextLength = 80000,
    AdrMaxItems = 5000,
    AdrMaxItemLength = 16,
    AdrMaxId = 2147483646,
    AdrMaxSubNumber = 65535,
};

// Results of ExtractItem.
enum {
    AdrOk = 0,
    AdrNoText = 1,          // null address or empty text
    AdrTextTooLong = 2,     // more than AdrMaxTextLength characters
    AdrBadCharacter = 3,    // a character other than 0-9 , . #
    AdrTooManyItems = 4,    // more than AdrMaxItems items
    AdrItemTooLong = 5,     // an item followed by a comma is longer than AdrMaxItemLength
    AdrEmptyItem = 6,       // the text begins with a comma, or two commas follow each other
    AdrLastItemTooLong = 7, // the last item is longer than AdrMaxItemLength
    AdrBadHashEntry = 8,    // "#" followed by anything but a number up to AdrMaxId
    AdrBadIdEntry = 9,      // not ID[.[sub-number]], ID above AdrMaxId or sub-number too big
    AdrZeroId = 10,         // an ID entry with ID 0
};

// Parses the zero-terminated receiver list into records[0..n) and stores n in *count.
// records must have room for AdrMaxItems records. On an error the records of the items
// before the faulty one are written and *count is left alone.
ADR_API int32_t ExtractItem(const char* text, TAdrRecord* records, int32_t* count);

#ifdef __cplusplus
} // extern "C"

// Exports kept for callers built against earlier releases; they do no work.
class ADR_API CAdrDLL {
public:
    CAdrDLL();
    CAdrDLL(const CAdrDLL&) = default;
    CAdrDLL& operator=(const CAdrDLL&);
};

ADR_API int fnAdrDLL();
ADR_API extern int nAdrDLL;
#endif

#undef ADR_STATIC_ASSERT

#endif
