// placeholder: being written
#include "solid/solid_text.h"
namespace kelvo {
bool WriteSolidStl(const Solid&, const std::filesystem::path&) { return false; }
}  // namespace kelvo
