// The face acquisition workflow, step by step as the host needs it.
#include "host/face_acquisition.h"

#include "dxf/dxf_reader.h"
#include "dxf/read_notes_text.h"
#include "model/face_axes.h"
#include "model/face_placement.h"
#include "model/face_texts.h"
#include "model/number_text.h"

namespace kelvo {
namespace {

constexpr std::u16string_view kResetSelection = u"\u0003SELECT P\rU\r\r";
constexpr std::u16string_view kUserSelection = u"\u0003SELECT ";
constexpr std::u16string_view kFileDialogsOff = u"FILEDIA 0 ";
constexpr std::u16string_view kFileDialogsOn = u"FILEDIA 1 ";
constexpr std::u16string_view kPickPoint = u"\u0003ID ";

std::u16string ExportCommand(const std::filesystem::path& file) {
  return u"DXFOUT \"" + file.u16string() + u"\"\rVER 2000 OBJ PREV \r16 ";
}

// Asks for one reference corner; empty when the pick was cancelled or gave no coordinates.
std::optional<std::string> PickCorner(HostLink& link, WorkflowEnvironment& environment,
                                      WindowHandle inputWindow, std::u16string_view prompt) {
  link.SendHostCommand(kPickPoint);
  ShowHostPrompt(link, inputWindow, prompt);
  WaitForIdlePrompt(link, environment, WaitEnd::IdleOrEmpty);
  const std::string last = link.LastTextWindowLine();
  if (last.find(link.Ansi(u"キャンセル")) != std::string::npos ||
      last.find('X') == std::string::npos) {
    return std::nullopt;
  }
  return link.QuerySystemVariable("LASTPOINT");
}

const char* AxisName(Axis axis) {
  return axis == Axis::X ? "x" : axis == Axis::Y ? "y" : "z";
}

// "正面 x=120 y=80", then what the read took apart and left out, if anything:
// "正面 x=120 y=80 (ポリライン 2 本を分解, 除外 TEXT 1)".
std::string LogLine(const ModelState& model, FaceId id, const DxfReadNotes& notes) {
  std::string line(TextsOf(id).logWord);
  for (const Axis axis : {RowOf(id).logFirst, RowOf(id).logSecond}) {
    line += std::string(" ") + AxisName(axis) + "=" + FormatGeneral(BoxSizeOn(model, axis));
  }
  if (const std::optional<std::string> read = ReadNotesText(notes)) line += " (" + *read + ")";
  return line;
}

}  // namespace

void ShowHostPrompt(HostLink& link, WindowHandle inputWindow, std::u16string_view text) {
  if (inputWindow != kNoWindow) link.Desktop().PaintPrompt(inputWindow, text);
}

void TakeExportedFace(ModelState& model, FaceId id, const DxfReadResult& view,
                      std::string_view firstPoint, std::string_view secondPoint,
                      AcquisitionFeedback& feedback) {
  PlaceFace(model, id, view.Entities, firstPoint, secondPoint);

  FaceSlot& face = Face(model, id);
  const FaceRow& row = RowOf(id);
  BoxSizeOn(model, row.widthTo) = face.Width;
  BoxSizeOn(model, row.heightTo) = face.Height;
  face.OriginIndex = 0;
  face.OriginX = face.OriginY = face.OriginZ = 0;

  const auto log = [&] { feedback.AppendLog(LogLine(model, id, view.Notes)); };
  const auto pair = [&] {
    PairFirst& word = PairOrderOf(model, id);
    if (word == PairFirst::Neither) word = row.pairWord;
  };
  const auto rebuild = [&] { feedback.RebuildScene(); };
  switch (row.steps) {
    case AcquisitionSteps::RebuildLogPair: rebuild(), log(), pair(); break;
    case AcquisitionSteps::LogRebuildPair: log(), rebuild(), pair(); break;
    case AcquisitionSteps::LogPairRebuild: log(), pair(), rebuild(); break;
  }
  feedback.ShowFaceCount(std::to_string(face.Entities.size()));
}

bool AcquireFace(ModelState& model, FaceId id, HostLink& link, WorkflowEnvironment& environment,
                 AcquisitionFeedback& feedback) {
  const std::filesystem::path exportFile =
      environment.ExecutableFolder() / TimeStampedFileName(environment.Now());
  std::error_code ignored;
  std::filesystem::remove(exportFile, ignored);

  if (link.BringHostToFront()) {
    // Refuse before the user starts picking when the command could not be typed whole.
    link.RequireSendable(ExportCommand(exportFile));
    link.SendHostCommand(kResetSelection);
    link.SendHostCommand(kUserSelection);
    WaitForIdlePrompt(link, environment, WaitEnd::IdleOnly);
    link.SendHostCommand(kFileDialogsOff);
    environment.Sleep(kPollInterval);
    link.SendHostCommand(ExportCommand(exportFile));
    link.SendHostCommand(kFileDialogsOn);
  }

  std::string firstPoint, secondPoint;
  if (link.BringHostToFront() && !link.ReadPromptLine().empty()) {
    const WindowHandle input = link.FindInputWindow();
    const FaceTexts& texts = TextsOf(id);
    const std::optional<std::string> first =
        PickCorner(link, environment, input, texts.firstCorner);
    if (!first) return false;
    const std::optional<std::string> second =
        PickCorner(link, environment, input, texts.secondCorner);
    if (!second) return false;
    firstPoint = *first;
    secondPoint = *second;
  }

  if (!std::filesystem::exists(exportFile, ignored)) return false;
  DxfReadResult view;
  ReadDxfFile(exportFile, view);
  TakeExportedFace(model, id, view, firstPoint, secondPoint, feedback);
  return true;
}

}  // namespace kelvo
