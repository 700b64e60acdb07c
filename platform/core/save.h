// Saving a file so that it is never lost or half-written. The new contents
// go to a temporary file beside the target, are flushed to the disk, and
// take the target's place in one step only once they are whole: a reader,
// a crash or a full disk sees the old file or the new one, never a part.
// - A symbolic link stays a link: the file it names gets the new contents
//   (a link to a file not there yet makes that file).
// - A file keeps its mode where the file system keeps modes (and its owner
//   where the process may keep it); a new one gets the usual mode (0666
//   less the umask).
// - A folder, a device or a file that may not be written is never replaced.
// - On any failure the temporary file goes, the old file is as it was, and
//   the result says why.
// - The temporary file has no name while it is written (where the file
//   system allows it): a process killed while saving leaves nothing behind.
//   Otherwise it is ".<name>.saving-<process>-<letters>", and the next save
//   of the same file removes such leftovers of processes that have ended.
// Names are real paths: callers that take the programs' spelling resolve it
// first (face 2's SaveFile does).
#pragma once

#include <sys/types.h>

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace plat::core {

struct SaveResult {
  int error = 0;       // the errno of the step that failed; 0 when saved
  std::string reason;  // why, in words for the user; "" when saved
  explicit operator bool() const { return error == 0; }
};

enum class SaveMode {
  kReplace,  // the file is made, or replaced when it is there
  kNewOnly,  // the file is made only when no file of that name is there (EEXIST)
};

// `bytes` as the whole file `path`.
SaveResult SaveFile(const std::string& path, std::string_view bytes, SaveMode mode = SaveMode::kReplace);
// The parts one after another as the whole file.
SaveResult SaveFile(const std::string& path, std::span<const std::string_view> parts,
                    SaveMode mode = SaveMode::kReplace);

// For a writer that makes a file by name: `write` gets the path of the
// temporary file, writes it whole (opening it for writing, replacing
// whatever it holds) and returns false when it could not (errno, when set,
// says why). The temporary's name is not the target's: a writer that picks
// a format by the name's extension must be given the format.
using PathWriter = std::function<bool(const std::string& temporary)>;
SaveResult SaveFileThrough(const std::string& path, const PathWriter& write, SaveMode mode = SaveMode::kReplace);

// Whether `path` can be saved at all: not a folder, a writable file or none,
// in a folder that takes a new file. Nothing is left on the disk.
SaveResult CheckSavable(const std::string& path);

namespace detail {
// Tests only: temporary files get a name from the start, as on a file
// system without unnamed ones.
void SetNamedTemporaries(bool named);
// Tests only: what changes the new file's mode (null: fchmod), to stand for
// a file system that has no modes.
void SetModeChanger(int (*change)(int, mode_t));
}  // namespace detail

}  // namespace plat::core
