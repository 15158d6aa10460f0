// Any prompt line and history from a host: QuerySystemVariable and LastTextWindowLine read
// them without harm. The input is the prompt, a zero byte, then the history (ANSI bytes).
#include <cstddef>
#include <cstdint>
#include <string>

#include "host/host_link.h"
#include "standin/fake_desktop.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\0');
  const std::string prompt = input.substr(0, split);
  const std::string history = split == std::string::npos ? std::string() : input.substr(split + 1);

  kelvo::testing::FakeDesktop desktop;
  const auto main = desktop.Add({.title = u"AutoCAD 2020", .className = "Afx:1:8:2"});
  const auto promptWindow = desktop.Add({.parent = main, .title = u"Headlands"});
  std::u16string wide(prompt.begin(), prompt.end());  // bytes as code values: any text at all
  desktop.Window(promptWindow).text = wide;
  desktop.Add({.title = u"AutoCAD テキスト ウィンドウ",
               .className = "Afx:1:b:2",
               .onCommand = [&](std::uint32_t) {
                 desktop.clipboard = history;
                 return kelvo::SendOutcome::Delivered;
               }});
  kelvo::HostLink link(desktop);
  const std::string value = link.QuerySystemVariable("LASTPOINT");
  if (value.size() > prompt.size() * 3 + history.size()) __builtin_trap();
  (void)link.LastTextWindowLine();
  return 0;
}
