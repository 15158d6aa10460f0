// kelvo-soak-driver: a long working day in Kelvo's window, against the stand-in host. Each
// round acquires the six faces of the pick script, flips a face there and back, saves, loads,
// inserts, reconstructs the wireframe, shows and hides it and inserts it; then it reads
// Kelvo's process figures. At the end the figures must have come to a plateau and Kelvo's
// folder must hold nothing but the model file and the views the host exported.
//   kelvo-soak-driver PICKS HOST_LOG KELVO_FOLDER ROUNDS MINUTES
// It stops after ROUNDS rounds or MINUTES minutes, whichever comes first (0: no limit).
#include <windows.h>

#include <psapi.h>  // after windows.h, which it needs

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/wide_text.h"
#include "app/win32_window_system.h"
#include "demo/driver_steps.h"
#include "host/host_link.h"
#include "model/failures.h"
#include "standin/kelvo_window_probe.h"
#include "standin/test_files.h"

namespace {

using namespace std::chrono_literals;
using namespace kelvo::demo;

struct Figures {
  double workingSetKiB = 0, privateKiB = 0;
  DWORD gdi = 0, user = 0, handles = 0;
  std::size_t files = 0;
  std::size_t historyCopies = 0;  // how often the host has put its history on the clipboard
};

std::size_t HistoryCopies(const std::filesystem::path& hostLog) {
  return CountInLog(kelvo::testing::ReadFileIfAny(hostLog), "history copied");
}

struct Memory {
  double workingSetKiB = 0, privateKiB = 0;
};
Memory MemoryOf(HANDLE process) {
  PROCESS_MEMORY_COUNTERS_EX memory{};
  memory.cb = sizeof memory;
  if (!GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory),
                            sizeof memory)) {
    return {};
  }
  // Wine leaves PrivateUsage 0; PagefileUsage is the same figure where both are kept.
  return {static_cast<double>(memory.WorkingSetSize) / 1024,
          static_cast<double>(std::max<SIZE_T>(memory.PrivateUsage, memory.PagefileUsage)) / 1024};
}

// What reading the host's history costs a process for good, whatever the program: Wine's
// GetClipboardData keeps a KiB whenever it makes the ANSI text Kelvo reads from the Unicode text
// the host put there (Windows keeps nothing). Measured here, in the driver's own process, by
// reading the history exactly as Kelvo reads it, so that it can be told apart from anything Kelvo
// keeps.
double ClipboardReadCostKiB(const std::filesystem::path& hostLog) {
  kelvo::Win32WindowSystem desktop;
  kelvo::HostLink link(desktop);
  if (!link.IsHostRunning()) throw DemoFailure("the stand-in host is not there to measure");
  constexpr int kWarmUp = 50, kReads = 500;
  for (int i = 0; i < kWarmUp; ++i) link.CopyTextWindowHistory();
  const HANDLE self = GetCurrentProcess();
  const std::size_t copiesBefore = HistoryCopies(hostLog);
  const double before = MemoryOf(self).privateKiB;
  for (int i = 0; i < kReads; ++i) link.CopyTextWindowHistory();
  const double cost = (MemoryOf(self).privateKiB - before) / kReads;
  if (HistoryCopies(hostLog) - copiesBefore != kReads) {
    throw DemoFailure("the stand-in host did not log each history copy");
  }
  return std::max(cost, 0.0);
}

Figures Read(HANDLE process, const std::filesystem::path& folder,
             const std::filesystem::path& hostLog) {
  Figures f;
  const Memory memory = MemoryOf(process);
  f.workingSetKiB = memory.workingSetKiB;
  f.privateKiB = memory.privateKiB;
  f.historyCopies = HistoryCopies(hostLog);
  f.gdi = GetGuiResources(process, GR_GDIOBJECTS);
  f.user = GetGuiResources(process, GR_USEROBJECTS);
  GetProcessHandleCount(process, &f.handles);
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    const bool kept = name == "kelvo.exe" || name == "kelvo.csv" ||
                      entry.path().extension() == ".dxf" || name == "host.log";
    if (!kept) throw DemoFailure("a file left behind in Kelvo's folder: " + name);
    ++f.files;
  }
  return f;
}

// What Kelvo's private memory did over each step of the rounds, added up: where growth comes
// from, should it come.
enum class Step { Acquisitions, Flips, SaveAndLoad, Insertion, Wireframe, Count };
constexpr const char* kStepNames[] = {"acquisitions", "flips", "save and load", "insertion",
                                      "wireframe"};
struct StepGrowth {
  double kib[static_cast<int>(Step::Count)] = {};
};

void Round(HWND kelvo, HANDLE process, const std::vector<kelvo::testing::ScriptedView>& views,
           const std::filesystem::path& hostLog, StepGrowth& growth) {
  double last = MemoryOf(process).privateKiB;
  const auto done = [&](Step step) {
    const double now = MemoryOf(process).privateKiB;
    growth.kib[static_cast<int>(step)] += now - last;
    last = now;
  };
  AcquireAll(kelvo, views);
  done(Step::Acquisitions);
  for (const wchar_t* button : {L"天地反転", L"天地反転", L"左右反転", L"左右反転"}) {
    SendMessageW(Control(kelvo, button), BM_CLICK, 0, 0);
  }
  done(Step::Flips);
  SendMessageW(Control(kelvo, L"保存"), BM_CLICK, 0, 0);
  SendMessageW(Control(kelvo, L"読込"), BM_CLICK, 0, 0);
  done(Step::SaveAndLoad);
  const auto insertions = [&] { return InsertionCount(kelvo::testing::ReadFileIfAny(hostLog)); };
  const std::size_t before = insertions();
  Click(Control(kelvo, L"挿入"));
  WaitFor([&] { return insertions() == before + 1; }, 60s, "the host's insertion");
  done(Step::Insertion);
  ShowWholeModelPage(kelvo);
  SendMessageW(Control(kelvo, L"稜線復元"), BM_CLICK, 0, 0);
  SendMessageW(Control(kelvo, L"立体表示"), BM_CLICK, 0, 0);
  SendMessageW(Control(kelvo, L"立体表示"), BM_CLICK, 0, 0);
  Click(Control(kelvo, L"立体挿入"));
  WaitFor([&] { return insertions() == before + 2; }, 60s, "the host's insertion of the edges");
  ShowFirstPage(kelvo);
  done(Step::Wireframe);
}

// The largest growth of a figure from the middle third of the rounds to the last third.
template <typename Get>
double Growth(const std::vector<Figures>& rounds, Get get) {
  const std::size_t third = rounds.size() / 3;
  double middle = 0, last = 0;
  for (std::size_t i = third; i < 2 * third; ++i) middle = std::max(middle, get(rounds[i]));
  for (std::size_t i = 2 * third; i < rounds.size(); ++i) last = std::max(last, get(rounds[i]));
  return last - middle;
}

int Run(wchar_t** argv) {
  const std::filesystem::path picks = argv[1], hostLog = argv[2], folder = argv[3];
  const long rounds = std::stol(argv[4]);
  const auto minutes = std::chrono::minutes(std::stol(argv[5]));
  const auto views = kelvo::testing::ReadPickScript(picks);

  const RunningWindows windows = WaitForHostAndKelvo(hostLog);
  const HWND host = windows.host, kelvo = windows.kelvo;
  DWORD processId = 0;
  GetWindowThreadProcessId(kelvo, &processId);
  const HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
  if (process == nullptr) throw DemoFailure("cannot open Kelvo's process");

  const double clipboardReadKiB = ClipboardReadCostKiB(hostLog);
  std::printf("soak: reading the host's history once keeps %.2f KiB in any process here\n",
              clipboardReadKiB);

  const auto start = std::chrono::steady_clock::now();
  std::vector<Figures> figures{Read(process, folder, hostLog)};
  std::printf(
      "soak: start: working set %.0f KiB, private %.0f KiB, GDI %lu, USER %lu, handles %lu\n",
      figures[0].workingSetKiB, figures[0].privateKiB, figures[0].gdi, figures[0].user,
      figures[0].handles);
  StepGrowth growth;
  for (long round = 1; rounds == 0 || round <= rounds; ++round) {
    if (minutes.count() > 0 && std::chrono::steady_clock::now() - start > minutes) break;
    Round(kelvo, process, views, hostLog, growth);
    const Figures f = Read(process, folder, hostLog);
    figures.push_back(f);
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / 60;
    std::printf(
        "soak: round %ld (%.1f min): working set %.0f KiB, private %.0f KiB, GDI %lu, USER %lu, "
        "handles %lu, files %zu\n",
        round, elapsed, f.workingSetKiB, f.privateKiB, f.gdi, f.user, f.handles, f.files);
    std::fflush(stdout);
  }
  CloseHandle(process);
  PostMessageW(kelvo, WM_CLOSE, 0, 0);
  if (host != nullptr) PostMessageW(host, WM_CLOSE, 0, 0);

  figures.erase(figures.begin());  // the start, before anything was loaded
  std::printf("soak: private memory gained over each step, all rounds:");
  for (int step = 0; step < static_cast<int>(Step::Count); ++step) {
    std::printf("%s %s %.0f KiB", step == 0 ? "" : ",", kStepNames[step], growth.kib[step]);
  }
  std::printf("\n");
  if (figures.size() >= 6) {
    // Kelvo's own: less what the system keeps for the history reads so far.
    const auto own = [clipboardReadKiB](double kib, const Figures& f) {
      return kib - clipboardReadKiB * static_cast<double>(f.historyCopies);
    };
    const double rawGrowth = Growth(figures, [](const Figures& f) { return f.privateKiB; });
    const double privateGrowth =
        Growth(figures, [&](const Figures& f) { return own(f.privateKiB, f); });
    const double workingSetGrowth =
        Growth(figures, [&](const Figures& f) { return own(f.workingSetKiB, f); });
    const double gdiGrowth = Growth(figures, [](const Figures& f) { return double(f.gdi); });
    const double userGrowth = Growth(figures, [](const Figures& f) { return double(f.user); });
    const double handleGrowth = Growth(figures, [](const Figures& f) { return double(f.handles); });
    std::printf(
        "soak: growth from the middle to the last third of %zu rounds: private %.0f KiB (%.0f KiB "
        "before taking off %.2f KiB for each of the host's %zu history copies), working set "
        "%.0f KiB, GDI %.0f, USER %.0f, handles %.0f\n",
        figures.size(), privateGrowth, rawGrowth, clipboardReadKiB, figures.back().historyCopies,
        workingSetGrowth, gdiGrowth, userGrowth, handleGrowth);
    // The log keeps its newest lines, as it should; anything beyond a few pages is a leak.
    if (privateGrowth > 1024 || workingSetGrowth > 4096 || gdiGrowth > 2 || userGrowth > 2 ||
        handleGrowth > 2) {
      throw DemoFailure("Kelvo's figures still grow");
    }
  }
  std::printf(figures.size() >= 6 ? "soak: %zu rounds, figures flat, nothing left behind\n"
                                  : "soak: %zu rounds, too few to judge the figures; nothing left "
                                    "behind\n",
              figures.size());
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 6) {
    std::fputs("usage: kelvo-soak-driver PICKS HOST_LOG KELVO_FOLDER ROUNDS MINUTES\n", stderr);
    return 2;
  }
  try {
    return Run(argv);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "soak: FAILED: %s\n", error.what());
    return 1;
  }
}
