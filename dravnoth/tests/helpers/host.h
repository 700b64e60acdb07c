// The test host: owns the records it hands to the library the way a real
// host would (malloc'd strings released with free) and gives each test a
// fresh temporary working directory.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "dravnoth/dravnoth.h"
#include "platform/harness/scratch_dir.h"

namespace host {

// A host-owned string.
class Str {
 public:
  Str() = default;
  Str(std::string_view text);  // NOLINT: implicit on purpose, tests read better
  ~Str();
  Str(const Str&) = delete;
  Str& operator=(const Str&) = delete;
  StringDescriptor& operator*() { return d_; }
  std::string text() const;
  const StringDescriptor& raw() const { return d_; }

 private:
  StringDescriptor d_{nullptr, 0, 0};
};

std::string Text(const StringDescriptor& s);

// A host-owned one-dimensional string array.
class StrArray {
 public:
  StrArray() = default;
  explicit StrArray(const std::vector<std::string>& items);  // bounds 1 To n
  ~StrArray();
  StrArray(const StrArray&) = delete;
  StrArray& operator=(const StrArray&) = delete;
  ArrayDescriptor& operator*() { return d_; }
  std::vector<std::string> items() const;  // every element, lbound first
  std::int32_t lbound() const { return d_.dim[0].lbound; }
  std::int32_t ubound() const { return d_.dim[0].ubound; }

 private:
  ArrayDescriptor d_{};
};

// A host-owned lump record (its data released with FUnload).
struct Lump {
  DATALUMP_T r{};
  Lump() { r.start = 1; }
  explicit Lump(DATALUMP_T got) : r(got) {}
  ~Lump();
  Lump(const Lump&) = delete;
  Lump& operator=(const Lump&) = delete;
  std::string bytes() const;
};

// The console as GetConsole shows it.
struct ConsoleView {
  std::uint8_t state;
  std::uint8_t hostByte;
  std::int32_t logFile;
  float lastPrintTime;
  float lastToggleTime;
  std::string lastText;
  std::vector<std::string> lines;  // newest first, only the non-empty ones
  std::vector<std::uint8_t> kinds;
};
ConsoleView Console();
// Console lines printed after `before` lines were in the history (oldest first).
std::vector<std::string> LinesSince(std::size_t before);
std::size_t LineCount();

// Runs one console line / the host's command line.
void Send(std::string_view line);
// Sends one line and returns what it printed, the echo included.
std::vector<std::string> Typed(std::string_view line);
void Command(std::string_view line);
std::uint8_t Init(std::string_view path1, std::string_view path2, std::uint8_t hostByte = 7);

// Files in the working directory.
void WriteFile(const std::filesystem::path& p, std::string_view bytes);
std::string ReadFile(const std::filesystem::path& p);

struct Member {
  std::string name;
  std::string bytes;
};
std::string PakBytes(const std::vector<Member>& members);
std::string KvbBytes(const std::vector<Member>& members);

// Each test in a fresh temporary directory, removed afterwards.
class HostTest : public plat::harness::InScratchDir {};

}  // namespace host
