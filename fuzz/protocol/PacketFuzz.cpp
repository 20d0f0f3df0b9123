// Packet readers over arbitrary bytes: no crash, no read past the buffer, and a packet
// built from what was read reads back the same values.
#include "CommClass.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const bool valid = IsValidPack(bytes.data(), bytes.size());
    const std::string_view list = valid ? PackFieldList(bytes) : std::string_view(bytes);
    GetPackCmd(bytes);

    TMakePackage package;
    package.Cmd = GetPackCmd(list) & 0xFFFF;
    std::string values[12];
    for (std::uint16_t tag = 0; tag < 12; ++tag) {
        values[tag] = GetPackField(tag, list);
        package.AddField(tag, values[tag]);
    }
    const std::string rebuilt = package.GetPackage();
    if (!IsValidPack(rebuilt.data(), rebuilt.size())) {
        std::abort();
    }
    const std::string_view rebuiltList = PackFieldList(rebuilt);
    for (std::uint16_t tag = 0; tag < 12; ++tag) {
        if (GetPackField(tag, rebuiltList) != values[tag] ||
            HexStrToStr(StrToHexStr(values[tag])) != values[tag]) {
            std::abort();
        }
    }
    return 0;
}
