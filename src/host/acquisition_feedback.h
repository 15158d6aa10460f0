// What an acquisition shows in the window once its face is placed: the scene, the log line and
// the face's element count. The window supplies the real one; tests record what it is told.
#pragma once

#include <string_view>

namespace kelvo {

class AcquisitionFeedback {
 public:
  virtual ~AcquisitionFeedback() = default;
  virtual void RebuildScene() = 0;
  virtual void AppendLog(std::string_view line) = 0;
  virtual void ShowFaceCount(std::string_view count) = 0;
};

}  // namespace kelvo
