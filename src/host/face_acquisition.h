// AcquireFace: one view picked in the host, exported, measured from two picked corners and
// placed on its face of the model.
#pragma once

#include <string>

#include "dxf/dxf_entity.h"
#include "host/acquisition_feedback.h"
#include "host/host_link.h"
#include "host/workflow_environment.h"
#include "model/face_model.h"

namespace kelvo {

// Paints `text` at the bottom left of the host's command-line input window (nothing without
// one); the host paints over it at its next redraw.
void ShowHostPrompt(HostLink& link, WindowHandle inputWindow, std::u16string_view text);

// Runs the acquisition of face `id`. Ends quietly when there is no host, a pick is cancelled
// or nothing was exported; a malformed export or point raises ConversionError; QuietEnd when
// the host stops answering or the clipboard fails; CommandTooLongError when the export file's
// path is too long to type. Returns whether the face was placed; `feedback` hears of a placed
// face only.
bool AcquireFace(ModelState& model, FaceId id, HostLink& link, WorkflowEnvironment& environment,
                 AcquisitionFeedback& feedback);

// The acquisition's last step, once the view is read and its corners picked: places the face,
// takes its width and height into the box sizes, resets its origin, records the pair word and
// tells `feedback`. A malformed point raises ConversionError with the face as it was.
void TakeExportedFace(ModelState& model, FaceId id, const DxfReadResult& view,
                      std::string_view firstPoint, std::string_view secondPoint,
                      AcquisitionFeedback& feedback);

// Feedback for a run with no window: nothing is shown.
class NoFeedback : public AcquisitionFeedback {
 public:
  void RebuildScene() override {}
  void AppendLog(std::string_view) override {}
  void ShowFaceCount(std::string_view) override {}
};

}  // namespace kelvo
