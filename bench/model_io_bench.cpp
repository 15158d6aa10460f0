// Model file and model DXF benchmark on a 1,000,000-element model, beside its peers:
//   DXF:  WriteModelDxf vs dxflib writing the same lines vs a plain fprintf("%.3f") writer
//   CSV:  SaveModel + LoadModel vs a naive snprintf/strtod implementation of the same format
//   kelvo_bench_model_io [--elements N] [--rounds R] [--work DIR]
#include <dxflib/dl_dxf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/timing.h"
#include "dxf/model_dxf_writer.h"
#include "io/model_file.h"
#include "standin/model_generator.h"

namespace {

using kelvo::EntityKind;
using kelvo::EntityRecord;
using kelvo::FaceId;
using kelvo::ModelState;
namespace fs = std::filesystem;

void DxflibWrite(const ModelState& model, const fs::path& path) {
  DL_Dxf dxf;
  DL_WriterA* writer = dxf.out(path.c_str(), DL_Codes::AC1009);
  if (writer == nullptr) throw std::runtime_error("dxflib cannot create the file");
  dxf.writeHeader(*writer);
  writer->sectionEnd();
  writer->sectionEntities();
  for (const FaceId id : kelvo::kDrawFaceOrder) {
    for (const EntityRecord& r : kelvo::Face(model, id).Entities) {
      if (r.Kind != EntityKind::Line) continue;
      dxf.writeLine(*writer, DL_LineData(r.X1, r.Z1, r.Y1, r.X2, r.Z2, r.Y2),
                    DL_Attributes(r.Layer, r.Color > 0 ? r.Color : 256, 0, "BYLAYER", 1.0));
    }
  }
  writer->sectionEnd();
  writer->dxfEOF();
  writer->close();
  delete writer;
}

void FprintfWrite(const ModelState& model, const fs::path& path) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) throw std::runtime_error("cannot create " + path.string());
  std::fputs("  0\r\nSECTION\r\n  2\r\nENTITIES\r\n", file);
  for (const FaceId id : kelvo::kDrawFaceOrder) {
    for (const EntityRecord& r : kelvo::Face(model, id).Entities) {
      if (r.Kind != EntityKind::Line) continue;
      std::fprintf(file, "  0\r\nLINE\r\n  8\r\n%s\r\n", r.Layer.c_str());
      if (r.Color > 0) std::fprintf(file, " 62\r\n%d\r\n", r.Color);
      std::fprintf(file,
                   " 10\r\n%.3f\r\n 20\r\n%.3f\r\n 30\r\n%.3f\r\n"
                   " 11\r\n%.3f\r\n 21\r\n%.3f\r\n 31\r\n%.3f\r\n",
                   r.X1, r.Z1, r.Y1, r.X2, r.Z2, r.Y2);
    }
  }
  std::fputs("  0\r\nENDSEC\r\n  0\r\nEOF\r\n", file);
  std::fclose(file);
}

// The model file format written and read the obvious way with the C library.
void NaiveReal(std::FILE* file, double value, char separator = ',') {
  char text[40];
  std::snprintf(text, sizeof text, "%.14E", std::fabs(value));
  char* exponent = std::strchr(text, 'E');
  *exponent = '\0';
  const int power = std::atoi(exponent + 1);
  std::fprintf(file, "%c%sE%c%04d%c", value < 0 ? '-' : ' ', text, power < 0 ? '-' : '+',
               std::abs(power), separator);
}

void NaiveSave(const ModelState& model, const fs::path& path) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) throw std::runtime_error("cannot create " + path.string());
  for (const double v : {model.SizeX, model.SizeY, model.SizeZ, model.Scale}) NaiveReal(file, v);
  for (const kelvo::PairFirst first : model.PairOrder) {
    std::fprintf(file, "%d,", static_cast<int>(first));
  }
  for (const kelvo::ZeroAlign alignment : {model.ZeroAlignX, model.ZeroAlignY, model.ZeroAlignZ}) {
    std::fprintf(file, "%d,", static_cast<int>(alignment));
  }
  NaiveReal(file, model.SizeX);
  NaiveReal(file, model.SizeY);
  NaiveReal(file, model.SizeZ, '\r');
  std::fputc('\n', file);
  for (const FaceId id : kelvo::kFileFaceOrder) {
    const kelvo::FaceSlot& face = kelvo::Face(model, id);
    std::fprintf(file, "%zu,", face.Entities.size());
    for (const double v : {face.Size, face.Width, face.Height, face.UMin, face.VMin, face.UMax,
                           face.VMax, face.OriginX, face.OriginY}) {
      NaiveReal(file, v);
    }
    NaiveReal(file, face.OriginZ, '\r');
    std::fputc('\n', file);
    for (const EntityRecord& r : face.Entities) {
      std::fprintf(file, "%d,", static_cast<int>(r.Kind));
      for (const double v : {r.X1, r.Y1, r.Z1, r.X2, r.Y2, r.Z2}) NaiveReal(file, v);
      std::fprintf(file, "%d,%s\r\n", r.Color, r.Layer.c_str());
    }
  }
  std::fclose(file);
}

ModelState NaiveLoad(const fs::path& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) throw std::runtime_error("cannot open " + path.string());
  ModelState model;
  char line[4096];
  std::fgets(line, sizeof line, file);
  char* p = line;
  double* header[] = {&model.SizeX, &model.SizeY, &model.SizeZ, &model.Scale};
  for (double* v : header) *v = std::strtod(p, &p), ++p;
  for (auto& order : model.PairOrder)
    order = kelvo::PairFirst{static_cast<std::int16_t>(std::strtol(p, &p, 10))}, ++p;
  for (kelvo::ZeroAlign* v : {&model.ZeroAlignX, &model.ZeroAlignY, &model.ZeroAlignZ}) {
    *v = kelvo::ZeroAlign{static_cast<std::int32_t>(std::strtol(p, &p, 10))}, ++p;
  }
  for (const FaceId id : kelvo::kFileFaceOrder) {
    kelvo::FaceSlot& face = kelvo::Face(model, id);
    std::fgets(line, sizeof line, file);
    p = line;
    const long count = std::strtol(p, &p, 10);
    ++p;
    for (double* v : {&face.Size, &face.Width, &face.Height, &face.UMin, &face.VMin, &face.UMax,
                      &face.VMax, &face.OriginX, &face.OriginY, &face.OriginZ}) {
      *v = std::strtod(p, &p), ++p;
    }
    face.Entities.resize(static_cast<std::size_t>(count));
    for (EntityRecord& r : face.Entities) {
      std::fgets(line, sizeof line, file);
      p = line;
      r.Kind = static_cast<EntityKind>(std::strtol(p, &p, 10)), ++p;
      for (double* v : {&r.X1, &r.Y1, &r.Z1, &r.X2, &r.Y2, &r.Z2}) *v = std::strtod(p, &p), ++p;
      r.Color = static_cast<int>(std::strtol(p, &p, 10)), ++p;
      r.Layer.assign(p, std::strcspn(p, ",\r\n"));
    }
  }
  std::fclose(file);
  return model;
}

}  // namespace

int main(int argc, char** argv) {
  std::size_t elements = 1000000;
  int rounds = 5;
  fs::path work = fs::temp_directory_path();
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--elements") elements = std::stoul(argv[i + 1]);
    if (option == "--rounds") rounds = std::stoi(argv[i + 1]);
    if (option == "--work") work = argv[i + 1];
  }

  const ModelState model = kelvo::testing::GeneratedModel(elements);
  std::size_t lines = 0;
  for (const auto& face : model.Faces) {
    lines += static_cast<std::size_t>(
        std::count_if(face.Entities.begin(), face.Entities.end(),
                      [](const EntityRecord& r) { return r.Kind == EntityKind::Line; }));
  }
  std::printf("model: %zu elements on six faces, %zu of them lines\n", elements, lines);

  const fs::path kelvoDxf = work / "kelvo.dxf", peerDxf = work / "dxflib.dxf",
                 plainDxf = work / "fprintf.dxf";
  const std::vector<double> dxf = kelvo::bench::Race(
      {[&] { kelvo::WriteModelDxf(model, kelvoDxf); }, [&] { DxflibWrite(model, peerDxf); },
       [&] { FprintfWrite(model, plainDxf); }},
      rounds);
  std::printf("model DXF write, medians of %d rounds:\n", rounds);
  std::printf("  kelvo WriteModelDxf  %8.1f ms  (%.1f MiB)\n", dxf[0] * 1e3,
              static_cast<double>(fs::file_size(kelvoDxf)) / 1048576.0);
  std::printf("  dxflib (peer)        %8.1f ms\n", dxf[1] * 1e3);
  std::printf("  fprintf baseline     %8.1f ms\n", dxf[2] * 1e3);

  const fs::path kelvoCsv = work / "kelvo.csv", naiveCsv = work / "naive.csv";
  ModelState loaded;
  const std::vector<double> csv = kelvo::bench::Race({[&] {
                                                        kelvo::SaveModel(model, kelvoCsv);
                                                        kelvo::LoadModel(loaded, kelvoCsv);
                                                      },
                                                      [&] {
                                                        NaiveSave(model, naiveCsv);
                                                        const ModelState naive =
                                                            NaiveLoad(naiveCsv);
                                                      }},
                                                     rounds);
  if (fs::file_size(kelvoCsv) != fs::file_size(naiveCsv)) {
    std::fprintf(stderr, "the naive model file differs in size from SaveModel's\n");
    return 1;
  }
  std::printf("model file save + load, medians of %d rounds (%.1f MiB file):\n", rounds,
              static_cast<double>(fs::file_size(kelvoCsv)) / 1048576.0);
  std::printf(
      "  kelvo SaveModel + LoadModel  %8.1f ms  (safe save: temporary file, fsync, "
      "rename)\n",
      csv[0] * 1e3);
  std::printf("  naive snprintf/strtod        %8.1f ms\n", csv[1] * 1e3);

  for (const fs::path& path : {kelvoDxf, peerDxf, plainDxf, kelvoCsv, naiveCsv}) fs::remove(path);
  const double perMillion = 1e6 / static_cast<double>(elements);
  std::printf("model-csv ratio to naive: %.2f\n", csv[0] / csv[1]);
  std::printf("dxf-write speedup vs dxflib: %.2f\n", dxf[1] / dxf[0]);
  std::printf("dxf-write speedup vs fprintf: %.2f\n", dxf[2] / dxf[0]);
  std::printf("model-csv roundtrip seconds per million elements: %.2f\n", csv[0] * perMillion);
  return 0;
}
