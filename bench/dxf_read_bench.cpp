// DXF read benchmark: ReadDxfFile beside dxflib and a parse-only floor on one R2000 export.
//   kelvo_bench_dxf_read [--entities N] [--rounds R] [--work DIR]
//   kelvo_bench_dxf_read --peak FILE     (one read; prints its memory figures)
//   kelvo_bench_dxf_read --only kelvo|floor [--entities N] [--rounds R]   (for a profiler)
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "bench/dxflib_peer.h"
#include "bench/process_memory.h"
#include "bench/timing.h"
#include "dxf/dxf_reader.h"
#include "standin/r2000_export.h"

namespace {

using kelvo::DxfEntities;
using kelvo::DxfReadResult;
namespace fs = std::filesystem;

// The least any streamed reader must do: split lines, read the group codes and convert the
// values of the coordinate, radius and angle codes (10 to 51).
double FloorRead(const fs::path& path, std::size_t& converted) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) throw std::runtime_error("cannot open " + path.string());
  std::vector<char> buffer(1 << 20);
  std::size_t kept = 0;
  bool valueLine = false;
  int code = 0;
  double sum = 0;
  converted = 0;
  for (;;) {
    const std::size_t got = std::fread(buffer.data() + kept, 1, buffer.size() - kept, file);
    const char* p = buffer.data();
    const char* const end = buffer.data() + kept + got;
    for (;;) {
      const char* newline = static_cast<const char*>(std::memchr(p, '\n', end - p));
      if (newline == nullptr) break;
      const char* lineEnd = newline != p && newline[-1] == '\r' ? newline - 1 : newline;
      if (!valueLine) {
        const char* start = p;
        while (start != lineEnd && *start == ' ') ++start;
        std::from_chars(start, lineEnd, code);
      } else if (code >= 10 && code <= 51) {
        double value = 0;
        std::from_chars(p, lineEnd, value);
        sum += value;
        ++converted;
      }
      valueLine = !valueLine;
      p = newline + 1;
    }
    kept = static_cast<std::size_t>(end - p);
    std::memmove(buffer.data(), p, kept);
    if (got == 0) break;
  }
  std::fclose(file);
  return sum;
}

bool SameEntities(const DxfEntities& a, const DxfEntities& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].Kind != b[i].Kind || a[i].X1 != b[i].X1 || a[i].Y1 != b[i].Y1 || a[i].X2 != b[i].X2 ||
        a[i].Y2 != b[i].Y2 || a[i].Z2 != b[i].Z2 || a[i].Color != b[i].Color ||
        a[i].Layer != b[i].Layer) {
      return false;
    }
  }
  return true;
}

// Child mode: one read, then the growth of the peak resident size against the entity list.
int PeakMode(const fs::path& path) {
  const long before = kelvo::bench::StatusKiB("VmRSS");
  DxfReadResult result;
  kelvo::ReadDxfFile(path, result);
  const long peak = kelvo::bench::StatusKiB("VmHWM");
  std::size_t listBytes = result.Entities.size() * sizeof(kelvo::DxfEntity);
  for (const auto& e : result.Entities) {
    if (e.Layer.capacity() > 15) listBytes += e.Layer.capacity() + 1;
  }
  std::printf("%.1f %.1f\n", static_cast<double>(peak - before) / 1024.0,
              static_cast<double>(listBytes) / 1048576.0);
  return 0;
}

void ReportPeak(const char* self, const fs::path& path, double fileMiB) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return;
  const pid_t child = fork();
  if (child == 0) {
    dup2(pipeEnds[1], STDOUT_FILENO);
    execl(self, self, "--peak", path.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipeEnds[1]);
  char text[128] = {};
  const ssize_t got = read(pipeEnds[0], text, sizeof text - 1);
  close(pipeEnds[0]);
  waitpid(child, nullptr, 0);
  double peakMiB = 0, listMiB = 0;
  if (got > 0 && std::sscanf(text, "%lf %lf", &peakMiB, &listMiB) == 2) {
    std::printf("kelvo peak memory: +%.1f MiB for a %.1f MiB file (entity list %.1f MiB)\n",
                peakMiB, fileMiB, listMiB);
  }
}

// One contender alone, round after round, so that a profiler sees nothing else.
int OnlyMode(const std::string& who, const fs::path& path, int rounds) {
  std::vector<double> times;
  for (int round = 0; round < rounds; ++round) {
    times.push_back(kelvo::bench::SecondsOf([&] {
      if (who == "kelvo") {
        DxfReadResult result;
        kelvo::ReadDxfFile(path, result);
      } else {
        std::size_t values = 0;
        FloorRead(path, values);
      }
    }));
  }
  fs::remove(path);
  std::printf("%s: median %.1f ms over %d rounds\n", who.c_str(), kelvo::bench::Median(times) * 1e3,
              rounds);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::size_t entityCount = 100000;
  int rounds = 7;
  fs::path work = fs::temp_directory_path();
  std::string only;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--peak") return PeakMode(argv[i + 1]);
    if (option == "--entities") entityCount = std::stoul(argv[i + 1]);
    if (option == "--rounds") rounds = std::stoi(argv[i + 1]);
    if (option == "--work") work = argv[i + 1];
    if (option == "--only") only = argv[i + 1];
  }

  if (only.empty()) {
    std::printf("cpu: %s, %u threads\n", kelvo::bench::CpuModel().c_str(),
                std::thread::hardware_concurrency());
  }
  const kelvo::testing::ExportDrawing drawing = kelvo::testing::GeneratedDrawing(entityCount);
  const fs::path path = work / ("dxf-read-" + std::to_string(entityCount) + ".dxf");
  {
    std::ofstream out(path, std::ios::binary);
    kelvo::testing::WriteR2000Export(out, drawing);
  }
  const double fileMiB = static_cast<double>(fs::file_size(path)) / 1048576.0;
  if (!only.empty()) return OnlyMode(only, path, rounds);
  std::printf("file: %zu entities (70%% LINE, 15%% CIRCLE, 15%% ARC), %.1f MiB\n", entityCount,
              fileMiB);

  // All three must have read the same thing before their times mean anything.
  DxfReadResult kelvoResult;
  kelvo::ReadDxfFile(path, kelvoResult);
  const DxfReadResult peerResult = kelvo::bench::ReadWithDxflib(path);
  std::size_t floorValues = 0;
  FloorRead(path, floorValues);
  const DxfEntities expected = kelvo::testing::ExpectedReading(drawing);
  if (!SameEntities(kelvoResult.Entities, expected)) {
    std::fprintf(stderr, "ReadDxfFile did not read the generated entities\n");
    return 1;
  }
  if (peerResult.Entities.size() != expected.size()) {
    std::fprintf(stderr, "dxflib read %zu entities, expected %zu\n", peerResult.Entities.size(),
                 expected.size());
    return 1;
  }

  const std::vector<double> medians =
      kelvo::bench::Race({[&] {
                            DxfReadResult result;
                            kelvo::ReadDxfFile(path, result);
                          },
                          [&] { kelvo::bench::ReadWithDxflib(path); },
                          [&] {
                            std::size_t values = 0;
                            FloorRead(path, values);
                          }},
                         rounds);
  const double kelvoTime = medians[0], peerTime = medians[1], floorTime = medians[2];
  std::printf("medians of %d rounds:\n", rounds);
  std::printf("  kelvo ReadDxfFile  %8.1f ms  %7.1f MiB/s\n", kelvoTime * 1e3, fileMiB / kelvoTime);
  std::printf("  dxflib (peer)      %8.1f ms  %7.1f MiB/s\n", peerTime * 1e3, fileMiB / peerTime);
  std::printf("  floor              %8.1f ms  %7.1f MiB/s  (%zu values converted)\n",
              floorTime * 1e3, fileMiB / floorTime, floorValues);
  const auto faultsOf = [](const std::function<void()>& read) {
    const long before = kelvo::bench::MinorFaults();
    read();
    return kelvo::bench::MinorFaults() - before;
  };
  const long kelvoFaults = faultsOf([&] {
    DxfReadResult result;
    kelvo::ReadDxfFile(path, result);
  });
  const long floorFaults = faultsOf([&] {
    std::size_t values = 0;
    FloorRead(path, values);
  });
  std::printf("page faults per read: kelvo %ld, floor %ld\n", kelvoFaults, floorFaults);
  ReportPeak(argv[0], path, fileMiB);
  fs::remove(path);
  std::printf("dxf-read speedup vs dxflib: %.2f\n", peerTime / kelvoTime);
  std::printf("dxf-read ratio to floor: %.2f\n", kelvoTime / floorTime);
  return 0;
}
