// The reconstruction against the truth of generated parts: 140 of boxes joined and cut with
// holes and bosses, 60 with rounded edges; their scores, the time per part, and one large
// part. Parts are made with OpenCASCADE before the clock starts.
//   kelvo_bench_wireframe [--parts N] [--big POCKETS HOLES]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/wireframe/parts/generated_parts.h"
#include "wireframe/wireframe.h"

int main(int argc, char** argv) {
  using namespace kelvo::testing;
  int count = 200, pockets = 700, holes = 700;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--parts" && i + 1 < argc) count = std::atoi(argv[++i]);
    if (option == "--big" && i + 2 < argc)
      pockets = std::atoi(argv[++i]), holes = std::atoi(argv[++i]);
  }
  const int blocks = count * 7 / 10;
  double truthLength = 0, truthCovered = 0, outputLength = 0, outputOnTruth = 0;
  int exact = 0;
  std::vector<double> milliseconds;
  std::vector<std::string> failures;
  for (int i = 0; i < count; ++i) {
    const PartFamily family = i < blocks ? PartFamily::Blocks : PartFamily::Rounded;
    const auto seed = static_cast<std::uint32_t>(i < blocks ? i + 1 : i - blocks + 1);
    const GeneratedPart part = MakeGeneratedPart(family, seed);
    const auto start = std::chrono::steady_clock::now();
    const kelvo::Wireframe wireframe = kelvo::ReconstructWireframe(part.model);
    const auto end = std::chrono::steady_clock::now();
    milliseconds.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    const WireframeScore score = ScoreWireframe(part.truth, wireframe.edges);
    truthLength += score.truthLength, truthCovered += score.truthCovered;
    outputLength += score.outputLength, outputOnTruth += score.outputOnTruth;
    if (score.Exact()) {
      ++exact;
    } else {
      char line[512];
      std::snprintf(line, sizeof line, "  %s: recall %.4f precision %.4f", part.description.c_str(),
                    score.recall, score.precision);
      failures.push_back(line);
    }
  }
  std::sort(milliseconds.begin(), milliseconds.end());
  std::printf("wireframe recall: %.4f\n", truthCovered / truthLength);
  std::printf("wireframe precision: %.4f\n", outputOnTruth / outputLength);
  std::printf("wireframe exact parts: %d of %d\n", exact, count);
  std::printf("wireframe median milliseconds per part: %.2f\n",
              milliseconds[milliseconds.size() / 2]);
  std::printf("parts not exact:\n");
  for (const std::string& failure : failures) std::printf("%s\n", failure.c_str());

  const GeneratedPart big = MakePerforatedPlate(pockets, holes);
  const auto start = std::chrono::steady_clock::now();
  const kelvo::Wireframe wireframe = kelvo::ReconstructWireframe(big.model);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const WireframeScore score = ScoreWireframe(big.truth, wireframe.edges);
  std::printf("large part: %s, %zu true edges, %zu found, recall %.4f precision %.4f\n",
              big.description.c_str(), big.truth.size(), wireframe.edges.size(), score.recall,
              score.precision);
  std::printf("wireframe seconds at %zuk edges: %.2f\n", (big.truth.size() + 500) / 1000, seconds);
  return 0;
}
