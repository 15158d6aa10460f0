// Memory figures of this process and the machine's processor, from /proc (Linux).
#pragma once

#include <sys/resource.h>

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

// Page faults served without I/O so far: each one a fresh page the kernel had to clear.
inline long MinorFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

// The processor's model name, so that figures from two machines can be told apart.
inline std::string CpuModel() {
  std::ifstream info("/proc/cpuinfo");
  std::string line;
  while (std::getline(info, line)) {
    if (line.rfind("model name", 0) == 0) {
      const auto colon = line.find(':');
      if (colon != std::string::npos) return line.substr(line.find_first_not_of(' ', colon + 1));
    }
  }
  return "unknown";
}

}  // namespace kelvo::bench
