// The insertion workflow.
#include "host/model_insertion.h"

#include "dxf/model_dxf_writer.h"
#include "dxf/wireframe_dxf_writer.h"

namespace kelvo {
namespace {

// Writes a model or wireframe to a time-stamped DXF file and types the commands that insert it
// into the host drawing. Both public functions pass their writer to InsertWritten, which checks
// the command's length, writes, brings the host forward, and sends the insertion with file dialogs
// switched off before it and on after it.
constexpr std::u16string_view kFileDialogsOff = u"\u0003_filedia 0\n";
constexpr std::u16string_view kFileDialogsOn = u"\u0003_filedia 1\n";

std::u16string InsertCommand(const std::filesystem::path& file) {
  return u"\u0003-INSERT\r\"" + file.u16string() + u"\"\rS \rR \r0,0\r";
}

// Writes the file with `write` and has the host insert it, as described for InsertModel.
template <typename Write>
void InsertWritten(HostLink& link, WorkflowEnvironment& environment, Write&& write) {
  const std::optional<std::filesystem::path> appData = environment.ApplicationDataFolder();
  if (!appData) {
    throw KelvoError("アプリケーション データ フォルダーが見つからないため、挿入できません");
  }
  const std::filesystem::path folder = *appData / "Kelvo";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  const std::filesystem::path file = folder / TimeStampedFileName(environment.Now());
  // Checked before writing, so a path too long to type leaves no file behind.
  if (link.IsHostRunning()) link.RequireSendable(InsertCommand(file));

  if (!write(file)) return;
  // Without a host the work ends here, with the file already written.
  if (!link.BringHostToFront()) return;
  link.SendHostCommand(kFileDialogsOff);
  // Lets the host finish the setting before the insertion is typed.
  WaitForIdlePrompt(link, environment, WaitEnd::IdleOrEmpty);
  link.SendHostCommand(InsertCommand(file));
  link.SendHostCommand(kFileDialogsOn);
  WaitForIdlePrompt(link, environment, WaitEnd::IdleOrEmpty);
}

}  // namespace

void InsertModel(const ModelState& model, HostLink& link, WorkflowEnvironment& environment) {
  InsertWritten(link, environment,
                [&](const std::filesystem::path& file) { return WriteModelDxf(model, file); });
}

void InsertWireframe(const Wireframe& wireframe, const Solid* solid, HostLink& link,
                     WorkflowEnvironment& environment) {
  InsertWritten(link, environment, [&](const std::filesystem::path& file) {
    // Writing comes first, so a wireframe without edges still gets its file but is not inserted.
    return WriteWireframeDxf(wireframe, solid, file) && !wireframe.edges.empty();
  });
}

}  // namespace kelvo
