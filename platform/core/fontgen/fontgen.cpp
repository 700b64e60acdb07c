// Build step: turns console fonts (PSF 1 or 2 with a Unicode table, gzipped)
// into the built-in 8x8 and 8x16 fonts in code-page-437 order.
//
//   fontgen OUT.h NAME HEIGHT FONT... [-- NAME HEIGHT FONT...]
//
// Each code-page position takes its glyph from the first font that has the
// position's character (or a close stand-in); positions none has stay blank
// and are listed on stdout.
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// Unicode character of each code-page-437 byte (0 is blank).
const std::uint16_t kCp437[256] = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Stand-ins for characters some fonts lack.
const std::map<std::uint32_t, std::vector<std::uint32_t>> kAlternates = {
    {0x25BA, {0x25B6, 0x25B8}}, {0x25C4, {0x25C0, 0x25C2}}, {0x2219, {0x00B7}}, {0x00A0, {0x0020}},
    {0x2022, {0x00B7}},
};

// Our own 8x8 drawings of the few signs no 8-pixel console font has.
const std::map<int, std::vector<std::uint8_t>> kOwn8 = {
    {158, {0xF8, 0xCC, 0xCC, 0xFA, 0xC6, 0xCF, 0xC6, 0xC7}},  // peseta
    {169, {0x00, 0x00, 0x00, 0xFE, 0x80, 0x80, 0x00, 0x00}},  // reversed not
    {236, {0x00, 0x00, 0x6C, 0x92, 0x92, 0x6C, 0x00, 0x00}},  // infinity
    {239, {0x00, 0x38, 0x44, 0x44, 0x44, 0x44, 0x44, 0x00}},  // intersection
    {240, {0x00, 0x7E, 0x00, 0x7E, 0x00, 0x7E, 0x00, 0x00}},  // identical to
};

struct Font {
  int height = 0, width = 0;
  std::vector<std::vector<std::uint8_t>> glyphs;  // one byte per row (width <= 8)
  std::map<std::uint32_t, int> byChar;
};

std::vector<std::uint8_t> ReadGz(const char* path) {
  std::vector<std::uint8_t> data;
  gzFile f = gzopen(path, "rb");
  if (f == nullptr) return data;
  std::uint8_t buf[65536];
  int n;
  while ((n = gzread(f, buf, sizeof buf)) > 0) data.insert(data.end(), buf, buf + n);
  gzclose(f);
  return data;
}

std::uint32_t U32(const std::vector<std::uint8_t>& d, size_t at) {
  return d[at] | d[at + 1] << 8 | d[at + 2] << 16 | static_cast<std::uint32_t>(d[at + 3]) << 24;
}

bool Load(const char* path, Font& font) {
  const std::vector<std::uint8_t> d = ReadGz(path);
  size_t glyphAt, count, charSize, tableAt;
  bool psf2;
  if (d.size() >= 4 && d[0] == 0x36 && d[1] == 0x04) {
    psf2 = false;
    count = (d[2] & 1) ? 512 : 256;
    font.height = d[3];
    font.width = 8;
    charSize = font.height;
    glyphAt = 4;
    if (!(d[2] & 2)) return false;
  } else if (d.size() >= 32 && U32(d, 0) == 0x864AB572u) {
    psf2 = true;
    glyphAt = U32(d, 8);
    if (!(U32(d, 12) & 1)) return false;
    count = U32(d, 16);
    charSize = U32(d, 20);
    font.height = static_cast<int>(U32(d, 24));
    font.width = static_cast<int>(U32(d, 28));
    if (font.width > 8) return false;
  } else {
    return false;
  }
  tableAt = glyphAt + count * charSize;
  if (tableAt > d.size()) return false;
  for (size_t i = 0; i < count; ++i)
    font.glyphs.emplace_back(d.begin() + static_cast<long>(glyphAt + i * charSize),
                             d.begin() + static_cast<long>(glyphAt + i * charSize + font.height));
  size_t p = tableAt;
  for (size_t i = 0; i < count && p < d.size(); ++i) {
    bool sequence = false;
    while (p < d.size()) {
      std::uint32_t u;
      if (!psf2) {
        if (p + 2 > d.size()) return false;
        u = d[p] | d[p + 1] << 8;
        p += 2;
        if (u == 0xFFFF) break;
        if (u == 0xFFFE) { sequence = true; continue; }
      } else {
        const std::uint8_t b = d[p];
        if (b == 0xFF) { ++p; break; }
        if (b == 0xFE) { ++p; sequence = true; continue; }
        // UTF-8
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : 4;
        if (p + static_cast<size_t>(len) > d.size()) return false;
        u = len == 1 ? b : (b & (0x7F >> len));
        for (int k = 1; k < len; ++k) u = u << 6 | (d[p + static_cast<size_t>(k)] & 0x3F);
        p += static_cast<size_t>(len);
      }
      if (!sequence) font.byChar.emplace(u, static_cast<int>(i));
    }
  }
  return true;
}

bool Find(const std::vector<Font>& fonts, std::uint32_t ch, std::vector<std::uint8_t>& out) {
  for (const Font& f : fonts) {
    auto it = f.byChar.find(ch);
    if (it != f.byChar.end()) {
      out = f.glyphs[static_cast<size_t>(it->second)];
      return true;
    }
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: fontgen OUT.h NAME HEIGHT FONT... [-- NAME HEIGHT FONT...]\n");
    return 2;
  }
  std::string out = "// Generated by fontgen from Debian console fonts; do not edit.\n#pragma once\n#include <cstdint>\n\n";
  int i = 2;
  while (i < argc) {
    const std::string name = argv[i++];
    if (i >= argc) return 2;
    const int height = std::atoi(argv[i++]);
    std::vector<Font> fonts;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
      Font f;
      if (!Load(argv[i], f) || f.height != height) {
        std::fprintf(stderr, "fontgen: %s is not a %d-pixel-high PSF font with a Unicode table\n", argv[i], height);
        return 1;
      }
      fonts.push_back(std::move(f));
    }
    if (i < argc) ++i;  // "--"
    out += "inline constexpr std::uint8_t " + name + "[256 * " + std::to_string(height) + "] = {\n";
    std::string missing;
    for (int c = 0; c < 256; ++c) {
      std::vector<std::uint8_t> g(static_cast<size_t>(height), 0);
      if (kCp437[c] != 0 && !Find(fonts, kCp437[c], g)) {
        bool found = false;
        auto alt = kAlternates.find(kCp437[c]);
        if (alt != kAlternates.end())
          for (std::uint32_t a : alt->second)
            if (!found) found = Find(fonts, a, g);
        auto own = kOwn8.find(c);
        if (!found && height == 8 && own != kOwn8.end()) {
          g.assign(own->second.begin(), own->second.end());
          found = true;
        }
        if (!found) {
          g.assign(static_cast<size_t>(height), 0);
          missing += ' ';
          missing += std::to_string(c);
        }
      }
      out += "   ";
      for (std::uint8_t b : g) {
        out += ' ';
        out += std::to_string(b);
        out += ',';
      }
      out += "  // ";
      out += std::to_string(c);
      out += '\n';
    }
    out += "};\n\n";
    if (!missing.empty()) std::printf("fontgen: %s has no glyph for%s\n", name.c_str(), missing.c_str());
  }
  FILE* f = std::fopen(argv[1], "wb");
  if (f == nullptr) return 1;
  std::fwrite(out.data(), 1, out.size(), f);
  return std::fclose(f) == 0 ? 0 : 1;
}
