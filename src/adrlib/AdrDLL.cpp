// The library's idle exports: a class, a function and a variable that do no work.
#include "adr/Adr.h"

CAdrDLL::CAdrDLL() = default;

CAdrDLL& CAdrDLL::operator=(const CAdrDLL&) {
    return *this;
}

int fnAdrDLL() {
    return 42;
}

int nAdrDLL = 0;
