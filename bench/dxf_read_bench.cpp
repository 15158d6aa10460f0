// DXF read benchmark: ReadDxfFile beside dxflib and a parse-only floor on two R2000 exports, one
// of plain lines, circles and arcs and one half of polylines and block references.
//   kelvo_bench_dxf_read [--entities N] [--rounds R] [--work DIR]
//   kelvo_bench_dxf_read --peak FILE     (one read; prints its memory figures)
//   kelvo_bench_dxf_read --only kelvo|floor|kelvo-blocks|floor-blocks [--entities N] [--rounds R]
//                                        (one contender alone on one file, for a profiler)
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
// The faults are those of the first read in a process: nothing kept from an earlier one.
int PeakMode(const fs::path& path) {
  const long before = kelvo::bench::StatusKiB("VmRSS");
  const long faultsBefore = kelvo::bench::MinorFaults();
  DxfReadResult result;
  kelvo::ReadDxfFile(path, result);
  const long faults = kelvo::bench::MinorFaults() - faultsBefore;
  const long peak = kelvo::bench::StatusKiB("VmHWM");
  std::size_t listBytes = result.Entities.size() * sizeof(kelvo::DxfEntity);
  for (const auto& e : result.Entities) {
    if (e.Layer.capacity() > 15) listBytes += e.Layer.capacity() + 1;
  }
  std::printf("%.1f %.1f %ld\n", static_cast<double>(peak - before) / 1024.0,
              static_cast<double>(listBytes) / 1048576.0, faults);
  return 0;
}

void ReportPeak(const char* self, const fs::path& path, double fileMiB, const char* what) {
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
  long firstFaults = 0;
  if (got > 0 && std::sscanf(text, "%lf %lf %ld", &peakMiB, &listMiB, &firstFaults) == 3) {
    std::printf("%s: kelvo peak memory +%.1f MiB for a %.1f MiB file (entity list %.1f MiB); "
                "page faults of the first read in a process: %ld\n",
                what, peakMiB, fileMiB, listMiB, firstFaults);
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

// Whether the read of the blocks-and-polylines file made what its generator says it holds.
bool ReadAsGenerated(const DxfReadResult& result,
                     const kelvo::testing::BlocksDrawingReading& expected) {
  if (result.Entities.size() == expected.records && result.Notes.polylines == expected.polylines &&
      result.Notes.references == expected.references && result.Notes.approximated == 0 &&
      result.Notes.outOfPlane == 0 && result.Notes.leftOut.empty()) {
    return true;
  }
  std::fprintf(stderr,
               "ReadDxfFile made %zu records of %zu polylines and %zu references; expected %zu "
               "of %zu and %zu\n",
               result.Entities.size(), result.Notes.polylines, result.Notes.references,
               expected.records, expected.polylines, expected.references);
  return false;
}

long FaultsOf(const std::function<void()>& read) {
  const long before = kelvo::bench::MinorFaults();
  read();
  return kelvo::bench::MinorFaults() - before;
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
  const fs::path blocksPath = work / ("dxf-read-blocks-" + std::to_string(entityCount) + ".dxf");
  const std::string blocksSuffix = "-blocks";
  const bool onlyBlocks = only.size() > blocksSuffix.size() && only.ends_with(blocksSuffix);
  kelvo::testing::BlocksDrawingReading blocksExpected;
  if (only.empty() || !onlyBlocks) {
    std::ofstream out(path, std::ios::binary);
    kelvo::testing::WriteR2000Export(out, drawing);
  }
  if (only.empty() || onlyBlocks) {
    std::ofstream out(blocksPath, std::ios::binary);
    blocksExpected = kelvo::testing::WriteGeneratedDrawingWithBlocks(out, entityCount);
  }
  if (onlyBlocks) {
    return OnlyMode(only.substr(0, only.size() - blocksSuffix.size()), blocksPath, rounds);
  }
  if (!only.empty()) return OnlyMode(only, path, rounds);
  const double fileMiB = static_cast<double>(fs::file_size(path)) / 1048576.0;
  const double blocksMiB = static_cast<double>(fs::file_size(blocksPath)) / 1048576.0;
  std::printf("plain file: %zu entities (70%% LINE, 15%% CIRCLE, 15%% ARC), %.1f MiB\n",
              entityCount, fileMiB);
  std::printf("blocks-and-polylines file: %zu entities (50%% LINE/CIRCLE/ARC, 40%% LWPOLYLINE of "
              "3-8 vertices with bulges, 9%% INSERT, 1%% MINSERT of 2-3 x 2-3; 24 blocks of "
              "10-50 elements, 8 of them nested), %.1f MiB, %zu records when expanded\n",
              entityCount, blocksMiB, blocksExpected.records);

  // Every reader must have read the same thing before their times mean anything.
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
  {
    DxfReadResult blocksResult;
    kelvo::ReadDxfFile(blocksPath, blocksResult);
    if (!ReadAsGenerated(blocksResult, blocksExpected)) return 1;
  }
  const std::size_t peerBlocksEntities = kelvo::bench::ReadWithDxflib(blocksPath).Entities.size();
  std::size_t blocksFloorValues = 0;
  FloorRead(blocksPath, blocksFloorValues);

  const auto kelvoRead = [](const fs::path& file) {
    return [file] {
      DxfReadResult result;
      kelvo::ReadDxfFile(file, result);
    };
  };
  const auto floorRead = [](const fs::path& file) {
    return [file] {
      std::size_t values = 0;
      FloorRead(file, values);
    };
  };
  const std::vector<double> medians = kelvo::bench::Race(
      {kelvoRead(path), [&] { kelvo::bench::ReadWithDxflib(path); }, floorRead(path),
       kelvoRead(blocksPath), [&] { kelvo::bench::ReadWithDxflib(blocksPath); },
       floorRead(blocksPath)},
      rounds);
  const double kelvoTime = medians[0], peerTime = medians[1], floorTime = medians[2];
  const double blocksTime = medians[3], blocksPeerTime = medians[4], blocksFloorTime = medians[5];
  const double plainPerRecord = kelvoTime / static_cast<double>(expected.size());
  const double blocksPerRecord = blocksTime / static_cast<double>(blocksExpected.records);

  std::printf("medians of %d rounds, plain file:\n", rounds);
  std::printf("  kelvo ReadDxfFile  %8.1f ms  %7.1f MiB/s  %6.1f ns per record (%zu records)\n",
              kelvoTime * 1e3, fileMiB / kelvoTime, plainPerRecord * 1e9, expected.size());
  std::printf("  dxflib (peer)      %8.1f ms  %7.1f MiB/s\n", peerTime * 1e3, fileMiB / peerTime);
  std::printf("  floor              %8.1f ms  %7.1f MiB/s  (%zu values converted)\n",
              floorTime * 1e3, fileMiB / floorTime, floorValues);
  std::printf("medians of %d rounds, blocks-and-polylines file:\n", rounds);
  std::printf("  kelvo ReadDxfFile  %8.1f ms  %7.1f MiB/s  %6.1f ns per record (%zu records)\n",
              blocksTime * 1e3, blocksMiB / blocksTime, blocksPerRecord * 1e9,
              blocksExpected.records);
  std::printf("  dxflib (peer)      %8.1f ms  %7.1f MiB/s  (expands no blocks, takes no polyline "
              "apart: its %zu lines, circles and arcs are the file's own)\n",
              blocksPeerTime * 1e3, blocksMiB / blocksPeerTime, peerBlocksEntities);
  std::printf("  floor              %8.1f ms  %7.1f MiB/s  (%zu values converted)\n",
              blocksFloorTime * 1e3, blocksMiB / blocksFloorTime, blocksFloorValues);

  const long kelvoFaults = FaultsOf(kelvoRead(path));
  const long floorFaults = FaultsOf(floorRead(path));
  const long blocksFaults = FaultsOf(kelvoRead(blocksPath));
  std::printf("page faults per read (a read after others): plain kelvo %ld, floor %ld; "
              "blocks-and-polylines kelvo %ld\n",
              kelvoFaults, floorFaults, blocksFaults);
  ReportPeak(argv[0], path, fileMiB, "plain");
  ReportPeak(argv[0], blocksPath, blocksMiB, "blocks-and-polylines");
  fs::remove(path);
  fs::remove(blocksPath);
  std::printf("dxf-read speedup vs dxflib: %.2f\n", peerTime / kelvoTime);
  std::printf("dxf-read ratio to floor: %.2f\n", kelvoTime / floorTime);
  std::printf("blocks-and-polylines ratio to its floor: %.2f\n", blocksTime / blocksFloorTime);
  std::printf("blocks-and-polylines cost per element vs plain: %.2f\n",
              blocksPerRecord / plainPerRecord);
  return 0;
}
