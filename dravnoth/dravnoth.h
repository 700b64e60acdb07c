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
//   the host releases it with free, or with the helpers at the end of this
//   file. A lump's data is released with FUnload only.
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
// container's length; a damaged container or member is skipped with a
// console line.
#pragma once

#include <cstdint>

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
                                   std::uint8_t flags);
DRAVNOTH_API void STRClean(StringDescriptor& src, StringDescriptor& dst, std::uint8_t flags);
DRAVNOTH_API void STRSub(StringDescriptor& src, StringDescriptor& dst, StringDescriptor& find,
                         StringDescriptor& repl);
DRAVNOTH_API std::uint8_t AREALine(POINT_T& a, POINT_T& b, POINT_T& p);
DRAVNOTH_API std::uint8_t AREAIn(ArrayDescriptor& poly, POINT_T& p);

// Console.
DRAVNOTH_API void ConPrint(StringDescriptor& text, std::uint8_t kind);
DRAVNOTH_API CONSOLE_T GetConsole();
DRAVNOTH_API void ConSend(StringDescriptor& line);
DRAVNOTH_API void ConCommand(StringDescriptor& line);
DRAVNOTH_API void ConDefCmd(StringDescriptor& name, StringDescriptor& kinds, DravnothCallback callback,
                            StringDescriptor& params, StringDescriptor& help);

// Lumps and files.
DRAVNOTH_API void FGoto(DATALUMP_T& lump, std::uint32_t pos);
DRAVNOTH_API std::uint8_t FUnload(DATALUMP_T& lump);
DRAVNOTH_API DATALUMP_T FSet(StringDescriptor& name);
DRAVNOTH_API DATALUMP_T FCopy(DATALUMP_T& src, std::uint8_t flags);
DRAVNOTH_API void FCreateDir(StringDescriptor& path);
DRAVNOTH_API std::uint8_t BadFilename(StringDescriptor& name);
DRAVNOTH_API DATALUMP_T FLoad(StringDescriptor& name);
DRAVNOTH_API std::uint8_t FExist(StringDescriptor& name);
DRAVNOTH_API void FList(StringDescriptor& dir, StringDescriptor& exts, ArrayDescriptor& files);
DRAVNOTH_API void FText(DATALUMP_T& lump, ArrayDescriptor& lines, std::uint8_t flags, std::uint32_t at);

// Keys.
DRAVNOTH_API void KEYExecute(std::uint8_t code);
DRAVNOTH_API std::uint8_t KEYGetCmd(StringDescriptor& text);
DRAVNOTH_API std::uint8_t KEYGetCode(StringDescriptor& keyname);
DRAVNOTH_API void KEYGetName(std::uint8_t code, StringDescriptor& out);

// Pictures. `img` arguments and results are ImageBuffer pointers.
DRAVNOTH_API GFXINFO_T GFXInfo(void* img);
DRAVNOTH_API std::int32_t GFXBoundaries(void* img, std::uint8_t flags, std::uint32_t color);
DRAVNOTH_API FIBITMAP* GFXConvFB2FI(void* img);
DRAVNOTH_API void* GFXConvFI2FB(FIBITMAP* dib);
DRAVNOTH_API void* GFXLoadPic(StringDescriptor& name, std::uint16_t width, std::uint16_t height,
                              std::uint8_t flags);
DRAVNOTH_API void GFXSavePic(StringDescriptor& file, void* img, std::int32_t unused);
DRAVNOTH_API std::uint32_t Blend_ToBlack(std::uint32_t src, std::uint32_t dst, std::int16_t* delta);
DRAVNOTH_API void GFXPut(void* dst, void* src, std::int16_t x, std::int16_t y, float scale, float angle,
                         std::uint8_t flags, std::uint8_t alpha);

// Initialisation: path2 becomes search path 2, path1 search path 1.
DRAVNOTH_API std::uint8_t DLL_Main(StringDescriptor& path2, StringDescriptor& path1, std::uint8_t hostByte);

// Release helpers for what the library hands out (all use free).
DRAVNOTH_API void DravnothFreeString(StringDescriptor& s);             // the bytes; s becomes empty
DRAVNOTH_API void DravnothFreeLumpTexts(DATALUMP_T& lump);             // source and name, not data
DRAVNOTH_API void DravnothFreeArray(ArrayDescriptor& a);               // element storage only
DRAVNOTH_API void DravnothFreeStringArray(ArrayDescriptor& a);         // every element's text, then storage
DRAVNOTH_API void DravnothFreeConsole(CONSOLE_T& console);             // the 1026 texts of a copy

}  // extern "C"

// Overloaded exports (C++ linkage, encoded names).
DRAVNOTH_API void FGet(DATALUMP_T& lump, std::uint8_t& out);
DRAVNOTH_API void FGet(DATALUMP_T& lump, signed char& out);
DRAVNOTH_API void FGet(DATALUMP_T& lump, std::uint16_t& out);
DRAVNOTH_API void FGet(DATALUMP_T& lump, std::int16_t& out);
DRAVNOTH_API void FGet(DATALUMP_T& lump, std::uint32_t& out);
DRAVNOTH_API void FGet(DATALUMP_T& lump, std::int32_t& out);
DRAVNOTH_API void FGet(DATALUMP_T& lump, float& out);
DRAVNOTH_API void FGet(DATALUMP_T& lump, double& out);
DRAVNOTH_API void FGet(DATALUMP_T& lump, StringDescriptor& out);
DRAVNOTH_API void FGet(DATALUMP_T& lump, StringDescriptor& out, std::uint32_t count);

DRAVNOTH_API void FPut(DATALUMP_T& lump, std::uint8_t value);
DRAVNOTH_API void FPut(DATALUMP_T& lump, signed char value);
DRAVNOTH_API void FPut(DATALUMP_T& lump, std::uint16_t value);
DRAVNOTH_API void FPut(DATALUMP_T& lump, std::int16_t value);
DRAVNOTH_API void FPut(DATALUMP_T& lump, std::uint32_t value);
DRAVNOTH_API void FPut(DATALUMP_T& lump, std::int32_t value);
DRAVNOTH_API void FPut(DATALUMP_T& lump, float value);
DRAVNOTH_API void FPut(DATALUMP_T& lump, double value);
DRAVNOTH_API void FPut(DATALUMP_T& lump, StringDescriptor& text);
DRAVNOTH_API void FPut(DATALUMP_T& lump, std::uint8_t* src, std::uint32_t count);

// 0 written, 1 no free file number, 2 the lump is empty, 3 the file exists,
// 4 the file could not be created.
DRAVNOTH_API std::uint8_t FDump(StringDescriptor& file, DATALUMP_T& lump);
DRAVNOTH_API std::uint8_t FDump(DATALUMP_T& lump);

DRAVNOTH_API void ConDefVar(StringDescriptor& name, std::uint8_t flags, std::uint8_t* value);
DRAVNOTH_API void ConDefVar(StringDescriptor& name, std::uint8_t flags, char* text);  // >= 129 bytes
DRAVNOTH_API void ConDefVar(StringDescriptor& name, std::uint8_t flags, std::int32_t* value);
DRAVNOTH_API void ConDefVar(StringDescriptor& name, std::uint8_t flags, float* value);
