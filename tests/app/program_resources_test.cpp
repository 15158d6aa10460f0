// kelvo.exe as Windows shows it in the task bar, the Start menu and Properties: its icon at
// every size and its version information, read back with the resource and version APIs.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Three tests read the built executable as a file: its icon group, its version block and its
// manifest. KelvoExe gives them the path by climbing two folders from the running test binary, so
// build/tests/x.exe leads to build/src/kelvo.exe. The icon and manifest tests map the program as
// data, and the packed structs lay out the icon directory's bytes. The version test works on a
// copied block, which VersionText searches, and the manifest test ends by building an activation
// context from the same executable.
std::filesystem::path KelvoExe() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  return std::filesystem::path(path).parent_path().parent_path() / "src" / "kelvo.exe";
}

#pragma pack(push, 2)
struct IconGroupHeader {
  WORD reserved, type, count;
};
// With 2-byte packing an entry takes 14 bytes, the id at offset 12. Default alignment would pad it
// to 16, and entries[1] would be read two bytes too late.
struct IconGroupEntry {
  BYTE width, height, colours, reserved;
  WORD planes, bitCount;
  DWORD bytes;
  WORD id;
};
#pragma pack(pop)

TEST(ProgramResources, TheExeCarriesItsIconAtEverySize) {
  // Maps the executable for its resources only: none of its code runs and its imports are not
  // resolved.
  const HMODULE exe = LoadLibraryExW(KelvoExe().c_str(), nullptr,
                                     LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(exe, nullptr) << KelvoExe();
  const HRSRC group = FindResourceW(exe, MAKEINTRESOURCEW(1), RT_GROUP_ICON);
  ASSERT_NE(group, nullptr);
  // The pointer leads into the mapped module. It needs no freeing, but dies with FreeLibrary.
  const auto* header = static_cast<const IconGroupHeader*>(LockResource(LoadResource(exe, group)));
  ASSERT_NE(header, nullptr);
  const auto* entries = reinterpret_cast<const IconGroupEntry*>(header + 1);
  std::vector<int> sizes;
  for (WORD i = 0; i < header->count; ++i) {
    // A byte cannot hold 256, so the icon format stores that size as 0.
    sizes.push_back(entries[i].width == 0 ? 256 : entries[i].width);
    EXPECT_EQ(entries[i].width, entries[i].height);
    EXPECT_EQ(entries[i].bitCount, 32);
  }
  // Sorted, the list no longer depends on the order in the group; a missing, extra or repeated
  // size still fails the comparison.
  std::sort(sizes.begin(), sizes.end());
  EXPECT_EQ(sizes, (std::vector<int>{16, 24, 32, 48, 256}));

  // Each size loads as an icon of that size, with pixels that are not all transparent.
  for (const int size : sizes) {
    SCOPED_TRACE(size);
    const auto icon = static_cast<HICON>(
        LoadImageW(exe, MAKEINTRESOURCEW(1), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
    ASSERT_NE(icon, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP bitmap{};
    GetObjectW(info.hbmColor, sizeof bitmap, &bitmap);
    EXPECT_EQ(bitmap.bmWidth, size);
    EXPECT_EQ(bitmap.bmHeight, size);
    // GetIconInfo hands out copies of both bitmaps, which the caller must delete apart from the
    // icon itself.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(icon);
  }
  FreeLibrary(exe);
}

// The path's eight hex digits are language and code page (04B0 is 1200, UTF-16). A missing or
// empty entry gives an empty string, so the caller's comparison fails with a readable message.
std::wstring VersionText(const std::vector<BYTE>& block, const wchar_t* name) {
  void* value = nullptr;
  UINT length = 0;
  const std::wstring query = std::wstring(L"\\StringFileInfo\\041104B0\\") + name;
  if (!VerQueryValueW(block.data(), query.c_str(), &value, &length) || length == 0) return {};
  return static_cast<const wchar_t*>(value);
}

TEST(ProgramResources, VersionInformationNamesTheProductAndItsVersion) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(KelvoExe().c_str(), &ignored);
  // Zero means that no version information could be found.
  ASSERT_GT(size, 0u);
  std::vector<BYTE> block(size);
  ASSERT_TRUE(GetFileVersionInfoW(KelvoExe().c_str(), 0, size, block.data()));

  // Will point into block, so it is valid only as long as block is.
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  const std::wstring version = KELVO_VERSION;  // the CMake project's
  // Each DWORD packs two 16-bit parts: 1.2.3 has 0x00010002 in MS and 3 in the high word of LS.
  // The fourth part is left out, so KELVO_VERSION must have exactly three.
  const std::wstring fileVersion = std::to_wstring(HIWORD(fixed->dwFileVersionMS)) + L"." +
                                   std::to_wstring(LOWORD(fixed->dwFileVersionMS)) + L"." +
                                   std::to_wstring(HIWORD(fixed->dwFileVersionLS));
  EXPECT_EQ(fileVersion, version);
  EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
  EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);

  EXPECT_EQ(VersionText(block, L"FileDescription"), L"立面図を作成する");
  EXPECT_EQ(VersionText(block, L"ProductName"), L"Kelvo");
  EXPECT_EQ(VersionText(block, L"ProductVersion"), version);
  EXPECT_EQ(VersionText(block, L"FileVersion"), version);
  EXPECT_FALSE(VersionText(block, L"LegalCopyright").empty());
}

TEST(ProgramResources, TheManifestAsksForVisualStylesDpiAwarenessAndNoCodePage) {
  const HMODULE exe = LoadLibraryExW(KelvoExe().c_str(), nullptr,
                                     LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(exe, nullptr) << KelvoExe();
  const HRSRC resource =
      FindResourceW(exe, CREATEPROCESS_MANIFEST_RESOURCE_ID, MAKEINTRESOURCEW(24));
  ASSERT_NE(resource, nullptr);
  // The resource has no terminating zero, hence the explicit size. The copy outlives FreeLibrary.
  const std::string manifest(static_cast<const char*>(LockResource(LoadResource(exe, resource))),
                             SizeofResource(exe, resource));
  FreeLibrary(exe);

  const auto has = [&manifest](const char* text) {
    return manifest.find(text) != std::string::npos;
  };
  // The search is for literal text, so attribute order and spacing count too.
  EXPECT_TRUE(has("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""));
  for (const char* windows : {"35138b9a-5d96-4fbd-8e2d-a2440225f93a",     // 7
                              "4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38",     // 8
                              "1f676c76-80e1-4239-95bb-83d0f6d0da78",     // 8.1
                              "8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a"}) {  // 10 and 11
    EXPECT_TRUE(has(windows)) << windows;
  }
  EXPECT_TRUE(has(">PerMonitorV2, System</dpiAwareness>"));
  EXPECT_TRUE(has(">true</dpiAware>"));
  EXPECT_FALSE(has("activeCodePage"));

  // The loader takes it: an activation context made from it gives the common controls of
  // version 6, which a program without it does not get.
  ACTCTXW request{};
  request.cbSize = sizeof request;
  request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
  // lpSource only borrows the characters; a temporary string would be gone before CreateActCtxW
  // reads them.
  const std::wstring exePath = KelvoExe().wstring();
  request.lpSource = exePath.c_str();
  request.lpResourceName = CREATEPROCESS_MANIFEST_RESOURCE_ID;
  const HANDLE context = CreateActCtxW(&request);
  ASSERT_NE(context, INVALID_HANDLE_VALUE) << GetLastError();
  ULONG_PTR cookie = 0;
  ASSERT_TRUE(ActivateActCtx(context, &cookie));
  // While the context is active on this thread, the bare DLL name resolves to the assembly the
  // manifest names.
  const HMODULE commonControls = LoadLibraryW(L"comctl32.dll");
  DeactivateActCtx(0, cookie);
  ReleaseActCtx(context);
  ASSERT_NE(commonControls, nullptr);
  // Windows keeps side-by-side assemblies in folders named after them (Wine's DllGetVersion
  // says 5 for both versions, so the folder is what tells them apart).
  wchar_t loadedFrom[MAX_PATH] = {};
  GetModuleFileNameW(commonControls, loadedFrom, MAX_PATH);
  std::wstring folder = std::filesystem::path(loadedFrom).parent_path().filename().wstring();
  std::transform(folder.begin(), folder.end(), folder.begin(), towlower);
  // A search, not an equality test: the folder name starts with the architecture and ends with the
  // full version.
  EXPECT_NE(folder.find(L"microsoft.windows.common-controls_6595b64144ccf1df_6."),
            std::wstring::npos)
      << std::filesystem::path(loadedFrom);
}

}  // namespace
