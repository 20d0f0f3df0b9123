/* The public header must stay usable from C: this file only has to compile. */
#include "adr/Adr.h"

int32_t AdrHeaderIsC(const char* text, TAdrRecord* records, int32_t* count) {
    return ExtractItem(text, records, count) == AdrOk ? records[0].kind : -1;
}
