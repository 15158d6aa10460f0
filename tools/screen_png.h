// Saves part of the screen as a PNG file, for screenshots of the running program.
#pragma once

#include <windows.h>

#include <filesystem>

namespace kelvo {

// What the screen shows of `area` (screen coordinates); false when the file cannot be written.
bool WriteScreenPng(const std::filesystem::path& file, const RECT& area);

}  // namespace kelvo
