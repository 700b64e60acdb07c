#include "menubar/layout.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "menubar/definition.h"
#include "menubar/records.h"
#include "platform/core/datatable.h"

namespace menubar {

namespace {

// Ids keep the item number in two decimal digits, and title * 100 + item
// must fit the 16-bit id.
constexpr int kMaxItems = 99;
constexpr int kMaxTitles = 327;

struct TitleEntries {
  std::string title;
  std::vector<std::string> items;
};

// Reads one definition from the table's read position up to and including
// "!". A title's items end at "*"; the end of the table reads as "!", and so
// ends the definition instead of running on into an error. Items past the
// 99th and titles past the 327th are read over.
std::vector<TitleEntries> ReadDefinition() {
  auto next = [] {
    std::optional<std::string> item = plat::core::ProgramData().Next();
    return item ? *item : std::string("!");
  };
  std::vector<TitleEntries> titles;
  for (std::string entry = next(); entry != "!";) {
    TitleEntries t{entry, {}};
    for (entry = next(); entry != "*" && entry != "!"; entry = next())
      if (t.items.size() < kMaxItems) t.items.push_back(entry);
    if (titles.size() < kMaxTitles) titles.push_back(std::move(t));
    if (entry == "*") entry = next();
  }
  return titles;
}

// A text as its 64-byte field holds it and as it is measured and drawn:
// cut at 64 bytes, trailing blanks removed.
std::string Field(std::string_view text) {
  FixedText f;
  f.Set(text);
  return f.Trimmed();
}

void SetHotkey(MenuItem& rec, const Entry& e, const TextMeasure& measure) {
  if (!e.hotkeyPos) return;
  rec.hotkeyChar = e.hotkeyChar;
  rec.hotkeyCode = e.hotkeyChar;
  rec.hotkeyX = static_cast<std::int16_t>(measure(e.withoutHotkey.substr(0, e.hotkeyPos - 1)));
  rec.hotkeyWidth = static_cast<std::int16_t>(measure(e.withoutHotkey.substr(e.hotkeyPos - 1, 1)) - 2);
}

// A drop-down's inner width: the widest caption plus the widest shortcut.
int InnerWidth(const TitleEntries& t, const TextMeasure& measure) {
  int margin = menuSettings.margin, textWidth = 0, shortcutWidth = 0;
  for (const std::string& entry : t.items) {
    Entry e = ParseEntry(entry, true);
    textWidth = std::max(textWidth, measure(Field(e.caption)) + 2 * margin);
    if (e.hasShortcut) shortcutWidth = std::max(shortcutWidth, margin + measure(Field(e.shortcutText)));
  }
  return textWidth + shortcutWidth;
}

}  // namespace

void LayoutMenus(const TextMeasure& measure, int fontHeight) {
  MenuSettings& s = menuSettings;
  // The first read measures from wherever the read position stands; the
  // second starts again from the table's first item and leaves the position
  // after "!", where the program's own data follows.
  std::vector<TitleEntries> first = ReadDefinition();
  std::vector<int> inner;
  std::size_t largest = 0;
  for (const TitleEntries& t : first) {
    inner.push_back(InnerWidth(t, measure));
    largest = std::max(largest, t.items.size());
  }
  plat::core::ProgramData().Restore();
  std::vector<TitleEntries> titles = ReadDefinition();
  titles.resize(std::min(titles.size(), first.size()));
  menuItems.Size(static_cast<int>(titles.size()), static_cast<int>(largest));

  int x = s.indent;
  s.textTop = static_cast<std::int16_t>((s.barHeight - fontHeight) / 2 - 1);
  for (int m = 1; m <= static_cast<int>(titles.size()); ++m) {
    const TitleEntries& t = titles[m - 1];
    MenuItem& title = menuItems.At(m, 0);
    Entry te = ParseEntry(t.title, false);
    SetHotkey(title, te, measure);
    title.text.Set(te.withoutHotkey);
    title.width = static_cast<std::int16_t>(measure(Field(te.withoutHotkey)) + 2 * s.margin);
    s.titlesWidth = static_cast<std::int16_t>(s.titlesWidth + title.width);
    title.x = static_cast<std::int16_t>(x);

    int count = static_cast<int>(std::min(t.items.size(), first[m - 1].items.size()));
    for (int i = 1; i <= count; ++i) {
      MenuItem& item = menuItems.At(m, i);
      Entry e = ParseEntry(t.items[i - 1], true);
      item.text.Set(t.items[i - 1]);
      item.idCode = static_cast<std::int16_t>(i);
      item.width = static_cast<std::int16_t>(inner[m - 1]);
      item.x = 2;
      item.y = static_cast<std::int16_t>(s.barHeight * (i - 1) + 2);
      item.state = -1;
      if (e.separator && i >= 2) item.separator = -1;
      SetHotkey(item, e, measure);
      item.caption.Set(e.caption);
      if (e.hasShortcut) {
        item.shortcutText.Set(e.shortcutText);
        item.shortcutCode = ShortcutCode(e.shortcutText);
      }
    }
    title.idCode = static_cast<std::int16_t>(m * 100 + count);
    x += title.width;
  }
}

}  // namespace menubar
