// The fixed frame of the DXF files Kelvo writes for the host: empty header, tables, blocks and
// objects around the entities.
#pragma once

#include <string_view>

namespace kelvo {

inline constexpr std::string_view kSkeletonStart =
    "  0\r\nSECTION\r\n  2\r\nHEADER\r\n  0\r\nENDSEC\r\n"
    "  0\r\nSECTION\r\n  2\r\nTABLES\r\n  0\r\nENDSEC\r\n"
    "  0\r\nSECTION\r\n  2\r\nBLOCKS\r\n  0\r\nENDSEC\r\n"
    "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n";
inline constexpr std::string_view kSkeletonEnd =
    "  0\r\nENDSEC\r\n"
    "  0\r\nSECTION\r\n  2\r\nOBJECTS\r\n  0\r\nENDSEC\r\n"
    "  0\r\nEOF\r\n";

}  // namespace kelvo
