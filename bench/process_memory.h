// Memory figures of this process, from /proc (Linux).
#pragma once

#include <fstream>
#include <string>

namespace kelvo::bench {

// A "VmRSS" or "VmHWM" figure of this process in KiB. ru_maxrss would carry a forking
// parent's peak across exec; VmHWM belongs to this program image alone.
inline long StatusKiB(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string name;
  long value = 0;
  while (status >> name) {
    if (name == field + ":") {
      status >> value;
      return value;
    }
    status.ignore(1 << 10, '\n');
  }
  return 0;
}

}  // namespace kelvo::bench
