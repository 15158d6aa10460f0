// Model file text form: one header line, then per face a face line and its element lines.
#include "io/model_file.h"

#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <vector>

#include "io/file_replace.h"
#include "io/line_reader.h"
#include "model/failures.h"
#include "model/number_text.h"
#include "model/take_field.h"

namespace kelvo {
namespace {

constexpr std::size_t kSaveBufferBytes = 1 << 20;

void AppendExponent15(std::string& out, double value) {
  if (!std::isfinite(value)) {
    out += std::isnan(value) ? "NAN" : value > 0 ? "INF" : "-INF";
    return;
  }
  char text[40];
  const char* const end =
      std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 14)
          .ptr;  // [-]d.dddddddddddddde±dd[d]
  const char* mantissa = text[0] == '-' ? text + 1 : text;
  constexpr std::size_t kMantissaChars = 16;
  const char* const exponentSign = mantissa + kMantissaChars + 1;
  const char* const exponentDigits = exponentSign + 1;

  out += value < 0 ? '-' : ' ';  // -0 counts as zero
  out.append(mantissa, kMantissaChars);
  out += 'E';
  out += *exponentSign;
  out.append(4 - static_cast<std::size_t>(end - exponentDigits), '0');
  out.append(exponentDigits, static_cast<std::size_t>(end - exponentDigits));
}

void AppendInteger(std::string& out, long long value) {
  char text[24];
  const char* const end = std::to_chars(text, text + sizeof text, value).ptr;
  out.append(text, static_cast<std::size_t>(end - text));
}

// Builds one line at a time and writes it whole, checking the stream after each line.
class LineWriter {
 public:
  explicit LineWriter(std::ostream& out) : out_(out) {}

  LineWriter& Real(double value) {
    Separate();
    AppendExponent15(line_, value);
    return *this;
  }
  LineWriter& Integer(long long value) {
    Separate();
    AppendInteger(line_, value);
    return *this;
  }
  LineWriter& Text(std::string_view value) {
    Separate();
    line_ += value;
    return *this;
  }
  void End() {
    line_ += "\r\n";
    out_.write(line_.data(), static_cast<std::streamsize>(line_.size()));
    if (!out_) throw FileError("モデル ファイルに書き込めません");
    line_.clear();
  }

 private:
  void Separate() {
    if (!line_.empty()) line_ += ',';
  }

  std::ostream& out_;
  std::string line_;
};

// Takes the fields of one line after another; a line past the end of the text reads as empty.
class FieldReader {
 public:
  explicit FieldReader(std::istream& in) : lines_(in) {}

  void NextLine() {
    const bool read = lines_.Next(rest_);
    if (!read) rest_ = {};  // past the end: an empty line
    lineEnded_ = read && lines_.LineWasEnded();
    ++lineNumber_;
  }
  // Every line we write ends in CR LF; a last line without its break is a cut file, whose
  // last field may read as a shorter number or name.
  void RequireEndedLine() const {
    if (!lineEnded_) {
      throw ConversionError(
          AtLine(lineNumber_, "行が途中で終わっています (ファイルが途中で切れています)"));
    }
  }
  bool LineHasMore() const { return !rest_.empty(); }

  double Real() {
    const std::string_view field = TakeField(rest_);
    const std::optional<double> value = TryParseReal(field);
    if (!value) throw ConversionError(AtLine(lineNumber_, InvalidRealMessage(field)));
    return *value;
  }
  std::int32_t Integer() {
    const std::string_view field = TakeField(rest_);
    const std::optional<std::int32_t> value = TryParseInteger(field);
    if (!value) throw ConversionError(AtLine(lineNumber_, InvalidIntegerMessage(field)));
    return *value;
  }
  std::int32_t IntegerOrZero() { return TryParseInteger(TakeField(rest_)).value_or(0); }
  std::string_view Text() { return TakeField(rest_); }

 private:
  LineReader lines_;
  std::string_view rest_;  // the unread part of the current line
  std::size_t lineNumber_ = 0;
  bool lineEnded_ = false;
};

void ReadFace(FieldReader& reader, FaceSlot& face) {
  reader.NextLine();
  const std::int32_t count = reader.Integer();
  face.Size = reader.Real();
  face.Width = reader.Real();
  face.Height = reader.Real();
  face.UMin = reader.Real();
  face.VMin = reader.Real();
  face.UMax = reader.Real();
  face.VMax = reader.Real();
  // Files of older saves end the face line here; their origins are 0.
  const bool hasOrigin = reader.LineHasMore();
  face.OriginX = hasOrigin ? reader.Real() : 0.0;
  face.OriginY = hasOrigin ? reader.Real() : 0.0;
  face.OriginZ = hasOrigin ? reader.Real() : 0.0;

  // Grows with what is read, never by the count alone: a wrong count fails at the missing line
  // instead of asking for memory it names.
  for (std::int32_t i = 0; i < count; ++i) {
    reader.NextLine();
    EntityRecord& r = face.Entities.emplace_back();
    r.Kind = static_cast<EntityKind>(static_cast<std::int16_t>(reader.Integer()));
    r.X1 = reader.Real();
    r.Y1 = reader.Real();
    r.Z1 = reader.Real();
    r.X2 = reader.Real();
    r.Y2 = reader.Real();
    r.Z2 = reader.Real();
    r.Color = reader.Integer();
    r.Layer = reader.Text().substr(0, kMaxLayerBytes);
  }
}

// A file stream with a large buffer of its own: a big model is a few hundred megabytes.
class SaveFileStream : public std::ofstream {
 public:
  explicit SaveFileStream(const std::filesystem::path& path) : buffer_(kSaveBufferBytes) {
    rdbuf()->pubsetbuf(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    open(path, std::ios::binary | std::ios::trunc);
  }

 private:
  std::vector<char> buffer_;
};

std::unique_ptr<std::ostream> OpenSaveFile(const std::filesystem::path& temporary) {
  return std::make_unique<SaveFileStream>(temporary);
}

}  // namespace

std::string FormatExponent15(double value) {
  std::string text;
  AppendExponent15(text, value);
  return text;
}

void SaveModel(const ModelState& model, std::ostream& out) {
  LineWriter w(out);
  w.Real(model.SizeX).Real(model.SizeY).Real(model.SizeZ).Real(model.Scale);
  for (const PairFirst first : model.PairOrder) w.Integer(static_cast<std::int16_t>(first));
  for (const ZeroAlign alignment : {model.ZeroAlignX, model.ZeroAlignY, model.ZeroAlignZ}) {
    w.Integer(static_cast<std::int32_t>(alignment));
  }
  w.Real(model.SizeX).Real(model.SizeY).Real(model.SizeZ).End();

  for (const FaceId id : kFileFaceOrder) {
    const FaceSlot& face = Face(model, id);
    w.Integer(static_cast<long long>(face.Entities.size())).Real(face.Size);
    w.Real(face.Width).Real(face.Height);
    w.Real(face.UMin).Real(face.VMin).Real(face.UMax).Real(face.VMax);
    w.Real(face.OriginX).Real(face.OriginY).Real(face.OriginZ).End();
    for (const EntityRecord& r : face.Entities) {
      w.Integer(static_cast<int>(r.Kind)).Real(r.X1).Real(r.Y1).Real(r.Z1);
      w.Real(r.X2).Real(r.Y2).Real(r.Z2).Integer(r.Color).Text(r.Layer).End();
    }
  }
}

void SaveModel(const ModelState& model, const std::filesystem::path& path) {
  SaveModel(model, path, OpenSaveFile);
}

void SaveModel(const ModelState& model, const std::filesystem::path& path,
               const SaveStreamOpener& open) {
  std::filesystem::path temporary = path;
  temporary += ".saving";
  std::error_code ignored;
  try {
    std::unique_ptr<std::ostream> out = open(temporary);
    if (!out || !*out) throw FileError(FileMessage(path, "を作成できません"));
    try {
      SaveModel(model, *out);
      out->flush();
      if (!*out) throw FileError("");
    } catch (const FileError&) {
      throw FileError(FileMessage(path, "に書き込めません"));
    }
    out.reset();  // closes the file before it is flushed and moved
    FlushFileToDisk(temporary);
    ReplaceFileWith(temporary, path);
  } catch (...) {
    std::filesystem::remove(temporary, ignored);
    throw;
  }
}

void LoadModel(ModelState& model, std::istream& in) {
  ModelState loaded;
  loaded.ClipOutside = model.ClipOutside;
  for (std::size_t i = 0; i < loaded.Faces.size(); ++i) {
    loaded.Faces[i].OriginIndex = model.Faces[i].OriginIndex;
  }

  FieldReader reader(in);
  reader.NextLine();
  loaded.SizeX = reader.Real();
  loaded.SizeY = reader.Real();
  loaded.SizeZ = reader.Real();
  loaded.Scale = reader.Real();
  // A pair word keeps its low 16 bits, as the file's older readers did.
  for (PairFirst& first : loaded.PairOrder) {
    first = static_cast<PairFirst>(static_cast<std::int16_t>(reader.Integer()));
  }
  for (ZeroAlign* alignment : {&loaded.ZeroAlignX, &loaded.ZeroAlignY, &loaded.ZeroAlignZ}) {
    *alignment = static_cast<ZeroAlign>(reader.IntegerOrZero());
  }
  for (const FaceId id : kFileFaceOrder) ReadFace(reader, Face(loaded, id));
  reader.RequireEndedLine();

  model = std::move(loaded);
}

void LoadModel(ModelState& model, const std::filesystem::path& path) {
  std::ifstream file;
  std::error_code error;
  if (!std::filesystem::is_directory(path, error)) file.open(path, std::ios::binary);
  if (!file.is_open()) throw FileError(FileMessage(path, "を開けません"));
  try {
    LoadModel(model, file);
  } catch (const FileError&) {
    throw FileError(FileMessage(path, "を読み込めません"));
  }
}

}  // namespace kelvo
