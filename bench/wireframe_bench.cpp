// The reconstruction against the truth of generated parts. First as it always was: 140 parts
// of boxes joined and cut with holes and bosses, 60 with rounded edges, six views each. Then
// those and 50 parts each of crossing features, counterbores, inclined planes and rounded
// edges meeting both, every part drawn four ways (six views, three views, no hidden lines, no
// tangent edges): scores, exact parts and time per family and way, the worst parts of each.
// Last one large part. Parts are made with OpenCASCADE before the clock starts.
//   kelvo_bench_wireframe [--parts N] [--new-parts N] [--big POCKETS HOLES]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/wireframe/parts/generated_parts.h"
#include "wireframe/wireframe.h"

namespace {

using namespace kelvo::testing;

// The not-exact parts listed for each family and way, the worst first.
constexpr std::size_t kWorstListed = 10;

struct Run {
  std::string description;
  WireframeScore score;
  double certainPrecision = 1;  // of the edges marked certain alone
  double milliseconds = 0;
};

Run Reconstruct(const GeneratedPart& part) {
  const auto start = std::chrono::steady_clock::now();
  const kelvo::Wireframe wireframe = kelvo::ReconstructWireframe(part.model);
  const auto end = std::chrono::steady_clock::now();
  Run run{part.description, ScoreWireframe(part.truth, wireframe.edges)};
  run.milliseconds = std::chrono::duration<double, std::milli>(end - start).count();
  std::vector<kelvo::WireEdge> certain;
  std::ranges::copy_if(wireframe.edges, std::back_inserter(certain),
                       [](const kelvo::WireEdge& e) { return e.certain; });
  run.certainPrecision = ScoreWireframe(part.truth, certain).precision;
  return run;
}

using Runs = std::map<std::pair<PartFamily, DrawingWay>, std::vector<Run>>;

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

void PrintTable(const Runs& runs) {
  std::printf("\nby family and way of drawing (means over parts; certain: the edges marked "
              "certain alone)\n");
  std::printf("%-14s %-12s %6s %8s %9s %9s %10s %10s %9s\n", "family", "way", "parts", "recall",
              "precision", "certain", "exact", "min recall", "median ms");
  for (const auto& [key, list] : runs) {
    double recall = 0, precision = 0, certain = 0, lowest = 1;
    int exact = 0;
    std::vector<double> milliseconds;
    for (const Run& run : list) {
      recall += run.score.recall, precision += run.score.precision;
      certain += run.certainPrecision, lowest = std::min(lowest, run.score.recall);
      exact += run.score.Exact() ? 1 : 0;
      milliseconds.push_back(run.milliseconds);
    }
    const double n = static_cast<double>(list.size());
    const std::string exactText = std::to_string(exact) + "/" + std::to_string(list.size());
    std::printf("%-14s %-12s %6zu %8.4f %9.4f %9.4f %10s %10.4f %9.2f\n", NameOf(key.first),
                NameOf(key.second), list.size(), recall / n, precision / n, certain / n,
                exactText.c_str(), lowest, Median(milliseconds));
  }
}

// The worst not-exact parts of each family and way; the first two families' six views are
// listed in full above.
void PrintWorst(const Runs& runs) {
  std::printf("\nparts not exact, by family and way (the %zu worst of each):\n", kWorstListed);
  for (const auto& [key, list] : runs) {
    const bool listedAbove = key.second == DrawingWay::SixViews &&
                             (key.first == PartFamily::Blocks || key.first == PartFamily::Rounded);
    if (listedAbove) continue;
    std::vector<const Run*> failed;
    for (const Run& run : list) {
      if (!run.score.Exact()) failed.push_back(&run);
    }
    if (failed.empty()) continue;
    std::ranges::stable_sort(failed, [](const Run* a, const Run* b) {
      return a->score.recall + a->score.precision < b->score.recall + b->score.precision;
    });
    std::printf("%s, %s: %zu of %zu\n", NameOf(key.first), NameOf(key.second), failed.size(),
                list.size());
    for (std::size_t i = 0; i < std::min(failed.size(), kWorstListed); ++i) {
      std::printf("  %s: recall %.4f precision %.4f certain %.4f\n",
                  failed[i]->description.c_str(), failed[i]->score.recall,
                  failed[i]->score.precision, failed[i]->certainPrecision);
    }
    if (failed.size() > kWorstListed) std::printf("  ... %zu more\n", failed.size() - kWorstListed);
  }
}

}  // namespace

int main(int argc, char** argv) {
  int count = 200, perNewFamily = 50, pockets = 700, holes = 700;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--parts" && i + 1 < argc) count = std::atoi(argv[++i]);
    if (option == "--new-parts" && i + 1 < argc) perNewFamily = std::atoi(argv[++i]);
    if (option == "--big" && i + 2 < argc)
      pockets = std::atoi(argv[++i]), holes = std::atoi(argv[++i]);
  }
  const auto started = std::chrono::steady_clock::now();
  Runs runs;
  const auto addDrawings = [&](PartFamily family, std::uint32_t seed) {
    std::vector<Run> drawn;
    for (const GeneratedPart& part : MakeGeneratedDrawings(family, seed, kDrawingWays)) {
      drawn.push_back(Reconstruct(part));
      runs[{family, part.way}].push_back(drawn.back());
    }
    return drawn.front();  // the six views
  };

  // The first two families, six views, as they were always reported.
  const int blocks = count * 7 / 10;
  double truthLength = 0, truthCovered = 0, outputLength = 0, outputOnTruth = 0;
  int exact = 0;
  std::vector<double> milliseconds;
  std::vector<std::string> failures;
  for (int i = 0; i < count; ++i) {
    const PartFamily family = i < blocks ? PartFamily::Blocks : PartFamily::Rounded;
    const auto seed = static_cast<std::uint32_t>(i < blocks ? i + 1 : i - blocks + 1);
    const Run run = addDrawings(family, seed);
    const WireframeScore& score = run.score;
    milliseconds.push_back(run.milliseconds);
    truthLength += score.truthLength, truthCovered += score.truthCovered;
    outputLength += score.outputLength, outputOnTruth += score.outputOnTruth;
    if (score.Exact()) {
      ++exact;
    } else {
      char line[512];
      std::snprintf(line, sizeof line, "  %s: recall %.4f precision %.4f", run.description.c_str(),
                    score.recall, score.precision);
      failures.push_back(line);
    }
  }
  std::printf("wireframe recall: %.4f\n", truthCovered / truthLength);
  std::printf("wireframe precision: %.4f\n", outputOnTruth / outputLength);
  std::printf("wireframe exact parts: %d of %d\n", exact, count);
  std::printf("wireframe median milliseconds per part: %.2f\n", Median(milliseconds));
  std::printf("parts not exact:\n");
  for (const std::string& failure : failures) std::printf("%s\n", failure.c_str());
  std::fflush(stdout);

  for (const PartFamily family : kPartFamilies) {
    if (family == PartFamily::Blocks || family == PartFamily::Rounded) continue;
    for (int seed = 1; seed <= perNewFamily; ++seed) {
      addDrawings(family, static_cast<std::uint32_t>(seed));
    }
  }
  PrintTable(runs);
  PrintWorst(runs);
  std::fflush(stdout);

  const GeneratedPart big = MakePerforatedPlate(pockets, holes);
  const auto start = std::chrono::steady_clock::now();
  const kelvo::Wireframe wireframe = kelvo::ReconstructWireframe(big.model);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const WireframeScore score = ScoreWireframe(big.truth, wireframe.edges);
  std::printf("\nlarge part: %s, %zu true edges, %zu found, recall %.4f precision %.4f\n",
              big.description.c_str(), big.truth.size(), wireframe.edges.size(), score.recall,
              score.precision);
  std::printf("wireframe seconds at %zuk edges: %.2f\n", (big.truth.size() + 500) / 1000, seconds);
  std::printf("bench seconds in all, making the parts included: %.0f\n",
              std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
  return 0;
}
