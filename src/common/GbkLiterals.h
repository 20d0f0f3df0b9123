// GBK bytes of the fixed texts that the list routines write. Source files are UTF-8, so the
// bytes are spelled out; the UTF-8 text each stands for is in the comment after it.
#pragma once

#include <string_view>

namespace gbk {

inline constexpr std::string_view LineBreak = "\r\n";
inline constexpr std::string_view FullSemicolon = "\xA3\xBB"; // ；
inline constexpr std::string_view Yuan = "\xA3\xA4";          // ￥
inline constexpr std::string_view RecordEnd = "]\xA3\xBB";    // ]；

inline constexpr std::string_view AppIDType = "\xD3\xA6\xD3\xC3\xD0\xCD";     // 应用型
inline constexpr std::string_view ProductIDType = "\xB5\xA5\xC6\xB7\xD0\xCD"; // 单品型
inline constexpr std::string_view GatewayIDType = "\xCD\xF8\xB9\xD8\xD0\xCD"; // 网关型
inline constexpr std::string_view ServiceIDType = "\xB7\xFE\xCE\xF1\xD0\xCD"; // 服务型

} // namespace gbk
