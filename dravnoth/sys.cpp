// Platform services on POSIX. Names are looked up the way a case-blind file
// system would: a component that differs only in case is found, and the real
// spelling is what gets opened.
#include "dravnoth/sys.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace dravnoth::sys {

namespace {

const auto kLoadTime = std::chrono::steady_clock::now();

std::array<std::FILE*, 256> files{};

char Fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

bool SameFold(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Fold(a[i]) != Fold(b[i])) return false;
  return true;
}

// Case-blind wildcard match; "*" any run, "?" one byte.
bool Match(std::string_view pat, std::string_view name) {
  std::size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
  while (n < name.size()) {
    if (p < pat.size() && (pat[p] == '?' || Fold(pat[p]) == Fold(name[n]))) {
      ++p;
      ++n;
    } else if (p < pat.size() && pat[p] == '*') {
      star = p++;
      mark = n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pat.size() && pat[p] == '*') ++p;
  return p == pat.size();
}

// A pattern ending in "." asks for names without an extension.
bool MatchName(std::string_view pat, std::string_view name) {
  if (!pat.empty() && pat.back() == '.' && pat != "." && pat != "..") {
    if (name.find('.') != std::string_view::npos) return false;
    return Match(pat.substr(0, pat.size() - 1), name);
  }
  return Match(pat, name);
}

std::vector<std::string> Entries(const std::string& dir) {
  std::vector<std::string> names;
  DIR* d = opendir(dir.empty() ? "." : dir.c_str());
  if (d == nullptr) return names;
  while (dirent* e = readdir(d)) {
    std::string_view n = e->d_name;
    if (n == "." || n == "..") continue;
    names.emplace_back(n);
  }
  closedir(d);
  std::sort(names.begin(), names.end());
  return names;
}

std::string Slashes(std::string_view path) {
  std::string p(path);
  std::replace(p.begin(), p.end(), '\\', '/');
  return p;
}

std::FILE* Get(int n) { return (n >= 1 && n <= 255) ? files[static_cast<std::size_t>(n)] : nullptr; }

}  // namespace

double Timer() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - kLoadTime).count();
}

namespace {
std::string Clock(const char* format) {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, format, &tm);
  return buf;
}
}  // namespace

std::string DateText() { return Clock("%m-%d-%Y"); }
std::string TimeText() { return Clock("%H:%M:%S"); }

std::string Resolve(std::string_view path) {
  std::string p = Slashes(path);
  std::string out;
  std::size_t i = 0;
  if (!p.empty() && p[0] == '/') {
    out.push_back('/');
    i = 1;
  }
  while (i <= p.size()) {
    std::size_t j = p.find('/', i);
    if (j == std::string::npos) j = p.size();
    std::string part = p.substr(i, j - i);
    if (!part.empty() && part != "." && part != "..") {
      struct stat st {};
      std::string exact = out + part;
      if (stat(exact.c_str(), &st) != 0) {
        std::string dir = out.empty() ? "." : out;
        for (const auto& e : Entries(dir))
          if (SameFold(e, part)) {
            part = e;
            break;
          }
      }
    }
    out += part;
    if (j < p.size()) out += '/';
    i = j + 1;
  }
  return out;
}

int FreeFile() {
  for (int n = 1; n <= 255; ++n)
    if (files[static_cast<std::size_t>(n)] == nullptr) return n;
  return 0;
}

bool Open(int n, std::string_view name, Mode mode) {
  if (n < 1 || n > 255) return false;
  Close(n);
  std::string real = Resolve(name);
  if (mode == Mode::kReadBinary) {
    struct stat st {};
    if (stat(real.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  }
  const char* how = mode == Mode::kReadBinary ? "rb" : "wb";
  std::FILE* f = std::fopen(real.c_str(), how);
  files[static_cast<std::size_t>(n)] = f;
  return f != nullptr;
}

void Close(int n) {
  if (std::FILE* f = Get(n)) {
    std::fclose(f);
    files[static_cast<std::size_t>(n)] = nullptr;
  }
}

std::uint64_t Length(int n) {
  std::FILE* f = Get(n);
  if (f == nullptr) return 0;
  struct stat st {};
  if (fstat(fileno(f), &st) != 0) return 0;
  return static_cast<std::uint64_t>(st.st_size);
}

std::size_t ReadAt(int n, std::uint64_t offset, void* buffer, std::size_t count) {
  std::FILE* f = Get(n);
  if (f == nullptr || fseeko(f, static_cast<off_t>(offset), SEEK_SET) != 0) return 0;
  return std::fread(buffer, 1, count, f);
}

bool Write(int n, const void* data, std::size_t count) {
  std::FILE* f = Get(n);
  if (f == nullptr) return false;
  if (std::fwrite(data, 1, count, f) != count) return false;
  return std::fflush(f) == 0;
}

void WriteLine(int n, std::string_view text) {
  std::string line(text);
  line += "\r\n";
  Write(n, line.data(), line.size());
}

std::vector<std::string> Dir(std::string_view pattern, Attr attr) {
  std::string p = Slashes(pattern);
  std::size_t slash = p.rfind('/');
  std::string dir = slash == std::string::npos ? std::string() : p.substr(0, slash + 1);
  std::string pat = slash == std::string::npos ? p : p.substr(slash + 1);
  std::vector<std::string> out;
  if (pat.empty()) return out;
  std::string realDir = Resolve(dir);
  for (const auto& e : Entries(realDir.empty() ? "." : realDir)) {
    if (!MatchName(pat, e)) continue;
    std::string full = realDir + e;
    struct stat st {};
    if (stat(full.c_str(), &st) != 0) continue;
    if (attr == Attr::kDirs) {
      if (S_ISDIR(st.st_mode)) out.push_back(e);
    } else if (S_ISREG(st.st_mode) && e[0] != '.' && access(full.c_str(), W_OK) == 0) {
      out.push_back(e);
    }
  }
  return out;
}

void MakeDir(std::string_view path) {
  std::string p = Slashes(path);
  while (!p.empty() && p.back() == '/') p.pop_back();
  if (p.empty()) return;
  ::mkdir(Resolve(p).c_str(), 0777);
}

}  // namespace dravnoth::sys
