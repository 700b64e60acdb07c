/*
 * Reads and writes character files through ValueReader and ValueWriter in one shared order: two
 * headers, 16 sprite stems, then the movement and quest scripts, each a count followed by its
 * lines. ReadNpcThumbnail reads just far enough to return the third value.
 */
#include "adventure/common/npc_file.h"

#include <algorithm>

#include "adventure/common/values.h"

namespace adventure {

const ByteString& Script::Line(std::int64_t index) const {
  static const ByteString empty;
  // An index outside 0..1000 returns a shared static empty line and never touches the array.
  return index >= 0 && index < kMaxScriptLines ? lines[static_cast<std::size_t>(index)] : empty;
}

ByteString GameNpcPath(const ByteString& stem) { return "npcs/" + stem + ".npc"; }
ByteString EditorNpcPath(const ByteString& stem) { return "npcs\\" + stem + ".npc"; }

namespace {

std::int32_t LinesOf(const Script& script) { return std::clamp(script.count, 0, kMaxScriptLines); }

void ReadScript(ValueReader& in, Script& script) {
  const std::int32_t count = in.Int();
  // At most 1001 lines are stored; a negative count stores none.
  script.count = std::clamp(count, 0, kMaxScriptLines);
  for (std::int32_t i = 0; i < script.count; ++i) script.lines[static_cast<std::size_t>(i)] = in.Text();
  // Reads over the lines a count above 1001 adds, so 1005 skips 4 and the next script starts in
  // step. A count within 0..1001 skips nothing.
  in.Skip(static_cast<std::int64_t>(count) - script.count);
}

}  // namespace

void ReadNpcFile(const ByteString& path, NpcFile& npc) {
  ValueReader in(path);
  npc.header1 = in.Text();
  npc.header2 = in.Text();
  for (ByteString& stem : npc.sprites) stem = in.Text();
  ReadScript(in, npc.moveScript);
  ReadScript(in, npc.questScript);
}

ByteString ReadNpcThumbnail(const ByteString& path) {
  ValueReader in(path);
  in.Text();
  in.Text();
  return in.Text();
}

plat::v2::SaveResult WriteNpcFile(const ByteString& path, const NpcFile& npc) {
  ValueWriter out(path);
  out.Text(npc.header1);
  out.Text(npc.header2);
  for (const ByteString& stem : npc.sprites) out.Text(stem);
  for (const Script* script : {&npc.moveScript, &npc.questScript}) {
    out.Int(LinesOf(*script));
    // The count and the loop both go through LinesOf, so a count outside 0..1001 is written
    // clamped and followed by exactly that many lines.
    for (std::int32_t i = 0; i < LinesOf(*script); ++i) out.Text(script->Line(i));
  }
  return out.Close();
}

}  // namespace adventure
