// The face acquisition workflow, step by step as the host needs it.
#include "host/face_acquisition.h"

#include "dxf/dxf_reader.h"
#include "model/face_axes.h"
#include "model/face_placement.h"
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

// What an acquired face sets besides itself, and in which order the window hears of it.
struct FaceUpdate {
  Axis widthTo, heightTo;    // the box sizes the face's width and height become
  const char* name;          // in the log line
  Axis logFirst, logSecond;  // the sizes the log line shows
  std::int16_t pairWord;     // set if its pair's word is still 0
  enum Order { RebuildLogPair, LogRebuildPair, LogPairRebuild } order;
};

FaceUpdate UpdateFor(FaceId id) {
  using enum Axis;
  switch (id) {
    case FaceId::Front: return {X, Y, "正面", X, Y, 1, FaceUpdate::RebuildLogPair};
    case FaceId::Top: return {X, Z, "上面", X, Z, 1, FaceUpdate::RebuildLogPair};
    case FaceId::Right: return {Z, Y, "右面", Y, Z, 1, FaceUpdate::LogRebuildPair};
    case FaceId::Left: return {Z, Y, "左面", Y, Z, 2, FaceUpdate::LogPairRebuild};
    case FaceId::Back: return {X, Y, "後面", X, Y, 2, FaceUpdate::LogPairRebuild};
    case FaceId::Bottom: return {X, Z, "底面", X, Z, 2, FaceUpdate::LogPairRebuild};
  }
  return {X, Y, "", X, Y, 0, FaceUpdate::RebuildLogPair};
}

const char* AxisName(Axis axis) {
  return axis == Axis::X ? "x" : axis == Axis::Y ? "y" : "z";
}

// "正面 x=120 y=80"
std::string LogLine(const ModelState& model, const FaceUpdate& update) {
  std::string line = update.name;
  for (const Axis axis : {update.logFirst, update.logSecond}) {
    line += std::string(" ") + AxisName(axis) + "=" + FormatGeneral(BoxSizeOn(model, axis));
  }
  return line;
}

}  // namespace

CornerPrompts CornerPromptsFor(FaceId id) {
  switch (id) {
    case FaceId::Front:
      return {u"底面左面か底面右面位置をクリックしてください",
              u"上面右面か上面左面位置をクリックしてください"};
    case FaceId::Back:
      return {u"底面左面か底面右面位置をクリックしてください",
              u"天面右面か天面左面位置をクリックしてください"};
    case FaceId::Top:
    case FaceId::Bottom:
      return {u"前面左面か前面右面位置をクリックしてください",
              u"後面右面か後面左面位置をクリックしてください"};
    case FaceId::Right:
    case FaceId::Left:
      return {u"前面底面か前面天面位置をクリックしてください",
              u"後面天面か後面底面位置をクリックしてください"};
  }
  return {};
}

void ShowHostPrompt(HostLink& link, WindowHandle inputWindow, std::u16string_view text) {
  if (inputWindow != kNoWindow) link.Desktop().PaintPrompt(inputWindow, text);
}

bool AcquireFace(ModelState& model, FaceId id, HostLink& link, WorkflowEnvironment& environment) {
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
    const CornerPrompts prompts = CornerPromptsFor(id);
    const std::optional<std::string> first = PickCorner(link, environment, input, prompts.first);
    if (!first) return false;
    const std::optional<std::string> second = PickCorner(link, environment, input, prompts.second);
    if (!second) return false;
    firstPoint = *first;
    secondPoint = *second;
  }

  if (!std::filesystem::exists(exportFile, ignored)) return false;
  DxfReadResult view;
  ReadDxfFile(exportFile, view);
  PlaceFace(model, id, view.Entities, firstPoint, secondPoint);

  FaceSlot& face = Face(model, id);
  const FaceUpdate update = UpdateFor(id);
  BoxSizeOn(model, update.widthTo) = face.Width;
  BoxSizeOn(model, update.heightTo) = face.Height;
  face.OriginIndex = 0;
  face.OriginX = face.OriginY = face.OriginZ = 0;

  const auto log = [&] { environment.AppendLog(LogLine(model, update)); };
  const auto pair = [&] {
    std::int16_t& word = PairOrderOf(model, id);
    if (word == 0) word = update.pairWord;
  };
  const auto rebuild = [&] { environment.RebuildScene(); };
  switch (update.order) {
    case FaceUpdate::RebuildLogPair: rebuild(), log(), pair(); break;
    case FaceUpdate::LogRebuildPair: log(), rebuild(), pair(); break;
    case FaceUpdate::LogPairRebuild: log(), pair(), rebuild(); break;
  }
  environment.ShowFaceCount(std::to_string(face.Entities.size()));
  return true;
}

}  // namespace kelvo
