// Dravnoth: the engine support library (libdravnoth.so).
//
// This header is the whole exported interface. Plain functions are extern "C"
// and exported under their bare names; the overloaded FGet, FPut, FDump and
// ConDefVar keep C++ linkage in the global namespace so that their encoded
// names carry their parameter types (for example _Z4FGetR10DATALUMP_TRh).
//
// Ownership across the boundary:
// - The records (StringDescriptor, ArrayDescriptor, DATALUMP_T, CONSOLE_T,
//   GFXINFO_T) belong to the host. Every buffer the library stores in them
//   (string bytes, array elements, lump data) is allocated with malloc, and
//   the host releases it with free, or with the inline release helpers below
//   (they are not exports). A lump's data is released with FUnload only.
// - A string or array that an export rewrites (ConSend's line, the names
//   given to ConDefCmd and ConDefVar, FList's folder, every output string
//   and array) has its old buffer released with free: it must be malloc'd or
//   empty. An array only read (AREAIn) may live anywhere.
// - Pictures (ImageBuffer) are returned as plain pointers; the host frees them
//   with the platform's image destroy operation, FreeImage bitmaps with
//   FreeImage_Unload.
// - Console variables point into host memory, which must stay valid until the
//   library is unloaded; command callbacks likewise.
//
// Containers: PAK files are the common "PACK" layout (header, 64-byte
// directory entries with name, position and length). KVB files hold the
// header "KVB", a version byte (1), a reserved byte, a 32-bit directory
// length (a multiple of 16), the directory of 16-byte entries (12-byte name,
// 32-bit length), and then the members back to back in directory order: the
// first member starts right after the directory, at byte 9 + dirLength.
// Every position and length read from a container is checked against the
// container's length; a damaged container or member is skipped, and the
// first FLoad that meets it says so in a console line (once per library load).
//
// Every export is noexcept: one that cannot finish (an allocation failed)
// returns its empty or failure value. File names holding a control byte are
// invalid names wherever a name opens, writes or makes a file.
#pragma once

#include <cstdint>
#include <cstdlib>

#if defined(DRAVNOTH_BUILD)
#define DRAVNOTH_API __attribute__((visibility("default")))
#else
#define DRAVNOTH_API
#endif

struct FIBITMAP;  // FreeImage's opaque bitmap

// A string: zero-terminated bytes (null for the empty string), the length
// (top bit set marks a temporary; the library never sets it) and the
// allocated size in bytes.
struct StringDescriptor {
  char* data;
  std::uint32_t length;
  std::uint32_t size;
};
inline constexpr std::uint32_t kStringTemporary = 0x80000000u;

// One dimension of an array: element count, lower and upper bound.
struct ArrayDimension {
  std::int32_t elements;
  std::int32_t lbound;
  std::int32_t ubound;
};

// A dynamic array (the library only uses one dimension). `origin` is where
// element 0 would lie (first - lbound * elementBytes), `first` the lowest
// element, `totalBytes` = elements * elementBytes.
struct ArrayDescriptor {
  void* origin;
  void* first;
  std::uint32_t totalBytes;
  std::uint32_t elementBytes;
  std::uint32_t dimensions;
  ArrayDimension dim[1];
};

struct POINT_T {
  std::int32_t x;
  std::int32_t y;
};

// A data lump: a whole file in memory with a read and write cursor.
struct DATALUMP_T {
  std::uint8_t* data;      // null when the lump has no data
  std::uint32_t cursor;    // 0-based; never above size
  std::uint32_t size;
  std::int32_t start;      // 1-based position of the first byte in its file
  StringDescriptor source; // the file the bytes came from
  StringDescriptor name;   // the name the lump was asked for
};

// Console state bits.
enum : std::uint8_t {
  kConsoleShown = 1,
  kConsoleUnlocked = 2,
  kConsoleCommandLine = 4,
  kConsoleLiveLog = 8,
  kConsoleExec = 16,
};

// Console line kinds.
enum : std::uint8_t {
  kLineNormal = 0,
  kLineInput = 1,
  kLineError = 2,
};

inline constexpr int kConsoleLines = 1024;

struct CONLINE_T {
  StringDescriptor text;
  std::uint8_t kind;
};

// The console record; GetConsole returns a full copy. lines[0] is the newest
// line (line 1), lines[1023] the oldest.
struct CONSOLE_T {
  float lastPrintTime;
  float lastToggleTime;
  StringDescriptor lastText;
  StringDescriptor spareText;
  std::uint16_t spareWord;
  std::uint8_t state;
  std::int32_t logFile;
  std::uint8_t hostByte;
  CONLINE_T lines[kConsoleLines];
};

struct GFXINFO_T {
  std::uint32_t headerKind;   // 7: 32-byte header, 0: 4-byte header
  std::uint32_t bytesPerPixel;
  std::int32_t width;
  std::int32_t height;
  std::int32_t pitch;
  std::int32_t headerSize;
};

// GFXPut flags. The four anchor bits move the corner by half the scaled
// picture (down, up, right, left); shade and the two colour effects replace
// plain copying, in that order of precedence.
enum : std::uint8_t {
  kGfxMirror = 1,
  kGfxDownHalf = 2,
  kGfxUpHalf = 4,
  kGfxRightHalf = 8,
  kGfxLeftHalf = 16,
  kGfxShade = 32,
  kGfxRedEffect = 64,
  kGfxGreenBlueEffect = 128,
};

// GFXSavePic's result. The file is written whole or not at all: on any
// result but kGfxSaved an old file of that name is as it was.
enum : std::uint8_t {
  kGfxSaved = 0,
  kGfxSaveNoPicture = 2,   // no picture to save (null, not a picture, no screen)
  kGfxSaveUnwritable = 4,  // an invalid name, or the file could not be written
};

// Console variable flags.
enum : std::uint8_t {
  kCvarArchived = 1,
  kCvarStartupOnly = 2,
  kCvarUser = 4,
  kCvarShown = 8,
  kCvarLatched = 16,
  kCvarProtected = 32,
};

// A command callback. It is called with the arguments its kinds string asks
// for: () ; (StringDescriptor&) ; (StringDescriptor&, StringDescriptor&) ;
// (int32_t) ; (int32_t, int32_t) ;
// (int32_t, int32_t, StringDescriptor&, StringDescriptor&).
using DravnothCallback = void (*)();

extern "C" {

// Strings and areas.
DRAVNOTH_API std::int32_t STRSplit(StringDescriptor& text, StringDescriptor& sep, ArrayDescriptor& out,
                                   std::uint8_t flags) noexcept;
DRAVNOTH_API void STRClean(StringDescriptor& src, StringDescriptor& dst, std::uint8_t flags) noexcept;
DRAVNOTH_API void STRSub(StringDescriptor& src, StringDescriptor& dst, StringDescriptor& find,
                         StringDescriptor& repl) noexcept;
DRAVNOTH_API std::uint8_t AREALine(POINT_T& a, POINT_T& b, POINT_T& p) noexcept;
DRAVNOTH_API std::uint8_t AREAIn(ArrayDescriptor& poly, POINT_T& p) noexcept;

// Console.
DRAVNOTH_API void ConPrint(StringDescriptor& text, std::uint8_t kind) noexcept;
DRAVNOTH_API CONSOLE_T GetConsole() noexcept;
DRAVNOTH_API void ConSend(StringDescriptor& line) noexcept;
DRAVNOTH_API void ConCommand(StringDescriptor& line) noexcept;
DRAVNOTH_API void ConDefCmd(StringDescriptor& name, StringDescriptor& kinds, DravnothCallback callback,
                            StringDescriptor& params, StringDescriptor& help) noexcept;

// Lumps and files.
DRAVNOTH_API void FGoto(DATALUMP_T& lump, std::uint32_t pos) noexcept;
DRAVNOTH_API std::uint8_t FUnload(DATALUMP_T& lump) noexcept;
DRAVNOTH_API DATALUMP_T FSet(StringDescriptor& name) noexcept;
DRAVNOTH_API DATALUMP_T FCopy(DATALUMP_T& src, std::uint8_t flags) noexcept;
DRAVNOTH_API void FCreateDir(StringDescriptor& path) noexcept;
DRAVNOTH_API std::uint8_t BadFilename(StringDescriptor& name) noexcept;
DRAVNOTH_API DATALUMP_T FLoad(StringDescriptor& name) noexcept;
DRAVNOTH_API std::uint8_t FExist(StringDescriptor& name) noexcept;
DRAVNOTH_API void FList(StringDescriptor& dir, StringDescriptor& exts, ArrayDescriptor& files) noexcept;
DRAVNOTH_API void FText(DATALUMP_T& lump, ArrayDescriptor& lines, std::uint8_t flags, std::uint32_t at) noexcept;

// Keys.
DRAVNOTH_API void KEYExecute(std::uint8_t code) noexcept;
DRAVNOTH_API std::uint8_t KEYGetCmd(StringDescriptor& text) noexcept;
DRAVNOTH_API std::uint8_t KEYGetCode(StringDescriptor& keyname) noexcept;
DRAVNOTH_API void KEYGetName(std::uint8_t code, StringDescriptor& out) noexcept;

// Pictures. `img` arguments and results are ImageBuffer pointers.
DRAVNOTH_API GFXINFO_T GFXInfo(void* img) noexcept;
DRAVNOTH_API std::int32_t GFXBoundaries(void* img, std::uint8_t flags, std::uint32_t color) noexcept;
DRAVNOTH_API FIBITMAP* GFXConvFB2FI(void* img) noexcept;
DRAVNOTH_API void* GFXConvFI2FB(FIBITMAP* dib) noexcept;
DRAVNOTH_API void* GFXLoadPic(StringDescriptor& name, std::uint16_t width, std::uint16_t height,
                              std::uint8_t flags) noexcept;
DRAVNOTH_API std::uint8_t GFXSavePic(StringDescriptor& file, void* img, std::int32_t unused) noexcept;
DRAVNOTH_API std::uint32_t Blend_ToBlack(std::uint32_t src, std::uint32_t dst, std::int16_t* delta) noexcept;
DRAVNOTH_API void GFXPut(void* dst, void* src, std::int16_t x, std::int16_t y, float scale, float angle,
                         std::uint8_t flags, std::uint8_t alpha) noexcept;

// Initialisation: path2 becomes search path 2, path1 search path 1.
DRAVNOTH_API std::uint8_t DLL_Main(StringDescriptor& path2, StringDescriptor& path1, std::uint8_t hostByte) noexcept;

}  // extern "C"

// Release helpers for what the library hands out. They are part of this
// header, not of the library: each only calls free.
inline void DravnothFreeString(StringDescriptor& s) noexcept {  // the bytes; s becomes empty
  std::free(s.data);
  s = StringDescriptor{nullptr, 0, 0};
}
inline void DravnothFreeLumpTexts(DATALUMP_T& lump) noexcept {  // source and name, not data
  DravnothFreeString(lump.source);
  DravnothFreeString(lump.name);
}
inline void DravnothFreeArray(ArrayDescriptor& a) noexcept {  // element storage only
  std::free(a.first);
  a.first = nullptr;
  a.origin = nullptr;
  a.totalBytes = 0;
  if (a.dimensions > 0) a.dim[0] = ArrayDimension{0, 0, -1};
}
inline void DravnothFreeStringArray(ArrayDescriptor& a) noexcept {  // every element's text, then storage
  if (a.first != nullptr && a.dimensions > 0) {
    auto* items = static_cast<StringDescriptor*>(a.first);
    for (std::int32_t i = 0; i < a.dim[0].elements; ++i) DravnothFreeString(items[i]);
  }
  DravnothFreeArray(a);
}
inline void DravnothFreeConsole(CONSOLE_T& console) noexcept {  // the 1026 texts of a copy
  DravnothFreeString(console.lastText);
  DravnothFreeString(console.spareText);
  for (auto& line : console.lines) DravnothFreeString(line.text);
}

// Overloaded exports (C++ linkage, encoded names).
DRAVNOTH_API void FGet(DATALUMP_T& lump, std::uint8_t& out) noexcept;
DRAVNOTH_API void FGet(DATALUMP_T& lump, signed char& out) noexcept;
DRAVNOTH_API void FGet(DATALUMP_T& lump, std::uint16_t& out) noexcept;
DRAVNOTH_API void FGet(DATALUMP_T& lump, std::int16_t& out) noexcept;
DRAVNOTH_API void FGet(DATALUMP_T& lump, std::uint32_t& out) noexcept;
DRAVNOTH_API void FGet(DATALUMP_T& lump, std::int32_t& out) noexcept;
DRAVNOTH_API void FGet(DATALUMP_T& lump, float& out) noexcept;
DRAVNOTH_API void FGet(DATALUMP_T& lump, double& out) noexcept;
DRAVNOTH_API void FGet(DATALUMP_T& lump, StringDescriptor& out) noexcept;
// A read of `count` bytes that cannot be served leaves `count` blanks, or the
// target unchanged when `count` passes kMaxBlankText; a count of 2^31 or more
// is never served (the length's top bit marks a temporary).
inline constexpr std::uint32_t kMaxBlankText = 16u << 20;
DRAVNOTH_API void FGet(DATALUMP_T& lump, StringDescriptor& out, std::uint32_t count) noexcept;

DRAVNOTH_API void FPut(DATALUMP_T& lump, std::uint8_t value) noexcept;
DRAVNOTH_API void FPut(DATALUMP_T& lump, signed char value) noexcept;
DRAVNOTH_API void FPut(DATALUMP_T& lump, std::uint16_t value) noexcept;
DRAVNOTH_API void FPut(DATALUMP_T& lump, std::int16_t value) noexcept;
DRAVNOTH_API void FPut(DATALUMP_T& lump, std::uint32_t value) noexcept;
DRAVNOTH_API void FPut(DATALUMP_T& lump, std::int32_t value) noexcept;
DRAVNOTH_API void FPut(DATALUMP_T& lump, float value) noexcept;
DRAVNOTH_API void FPut(DATALUMP_T& lump, double value) noexcept;
DRAVNOTH_API void FPut(DATALUMP_T& lump, StringDescriptor& text) noexcept;
DRAVNOTH_API void FPut(DATALUMP_T& lump, std::uint8_t* src, std::uint32_t count) noexcept;

// 0 written, 1 no free file number, 2 the lump is empty, 3 the file exists,
// 4 the file could not be created.
DRAVNOTH_API std::uint8_t FDump(StringDescriptor& file, DATALUMP_T& lump) noexcept;
DRAVNOTH_API std::uint8_t FDump(DATALUMP_T& lump) noexcept;

DRAVNOTH_API void ConDefVar(StringDescriptor& name, std::uint8_t flags, std::uint8_t* value) noexcept;
DRAVNOTH_API void ConDefVar(StringDescriptor& name, std::uint8_t flags, char* text) noexcept;  // >= 129 bytes
DRAVNOTH_API void ConDefVar(StringDescriptor& name, std::uint8_t flags, std::int32_t* value) noexcept;
DRAVNOTH_API void ConDefVar(StringDescriptor& name, std::uint8_t flags, float* value) noexcept;
