// The character file (".npc"): two header lines, 16 sprite stems, then the
// movement script and the quest script, each a count and that many lines.
#pragma once

#include <array>
#include <cstdint>

#include "platform/core/types.h"
#include "platform/v2/files.h"

namespace adventure {

using plat::ByteString;

inline constexpr int kMaxScriptLines = 1001;  // lines 0..1000
inline constexpr int kSpriteCount = 16;       // sprite s: facing s / 4, walk frame s % 4

// A script's lines and how many the file gave. Lines from the count up keep
// whatever an earlier file left there.
struct Script {
  std::array<ByteString, kMaxScriptLines> lines;
  std::int32_t count = 0;  // 0..1001

  // Line `index`, or an empty line outside 0..1000.
  const ByteString& Line(std::int64_t index) const;
  friend bool operator==(const Script&, const Script&) = default;
};

struct NpcFile {
  ByteString header1;
  ByteString header2;
  std::array<ByteString, kSpriteCount> sprites;
  Script moveScript;
  Script questScript;
  friend bool operator==(const NpcFile&, const NpcFile&) = default;
};

// "npcs/" + stem + ".npc" as the game spells it, "npcs\" + ... as the editor does.
ByteString GameNpcPath(const ByteString& stem);
ByteString EditorNpcPath(const ByteString& stem);

// Reads every field into `npc` through file number 1, overwriting lines
// 0..count-1 of each script. A count above 1001 keeps 1001 lines and reads
// over the rest, so the quest script still starts where it should.
void ReadNpcFile(const ByteString& path, NpcFile& npc);

// The editor's thumbnail: the third value of the file (sprite 0's stem).
ByteString ReadNpcThumbnail(const ByteString& path);

// Writes `npc` (lines 0..count-1 of each script, a count cut to 0..1001) as
// the whole file, the old one whole until then; neither program writes one,
// the asset generator does. On failure the result says why.
plat::v2::SaveResult WriteNpcFile(const ByteString& path, const NpcFile& npc);

}  // namespace adventure
