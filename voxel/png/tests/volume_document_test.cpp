#include "voxel/png/volume_document.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "platform/core/tests/save_faults.h"
#include "platform/harness/scratch_dir.h"
#include "png_builder.h"
#include "store_fixture.h"
#include "voxel/png/png_decoder.h"
#include "voxel/png/png_encoder.h"
#include "voxel/png/png_target.h"

namespace voxel {
namespace {

using testing::Bytes;
using testing::Fake;

Bytes ReadFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& name, const Bytes& bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

uint32_t Be32(const Bytes& b, size_t at) { return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3]; }

class Document : public testing::StoreTest {
 protected:
  std::string Path(const char* name) const { return (dir_ / name).string(); }

  // A volume of the given size filled with random words, a third of them empty.
  static int32_t RandomVolume(Vec3i size, uint32_t seed) {
    const int32_t index = NewVolume(size, RamOnly);
    std::mt19937 rng(seed);
    LockTarget();
    uint32_t* w = TargetVoxelData();
    for (int64_t i = 0; i < volumes[index].VoxelCount(); ++i) w[i] = rng() % 3 == 0 ? 0 : rng();
    UnlockTarget();
    return index;
  }

  // A plain RGBA picture of w x h pixels with an optional chunk after the header.
  static Bytes Picture(int32_t w, int32_t h, const Bytes& chunkAfterHeader = {}) {
    void* p = nullptr;
    int32_t bits = 32;
    PngTargetByNumber(2)->CreatePicture(&p, w, h, &bits, 6, 8);
    int32_t size = 0;
    uint8_t* png = PngSaveMem(&size, p, 2);
    PngTargetByNumber(2)->DestroyPicture(p);
    Bytes out(png, png + size);
    std::free(png);
    out.insert(out.begin() + 33, chunkAfterHeader.begin(), chunkAfterHeader.end());
    return out;
  }
  static Bytes DepthChunk(uint32_t depth, const char* tag = "epth") {
    Bytes data(tag, tag + 4);
    for (int shift = 24; shift >= 0; shift -= 8) data.push_back(uint8_t(depth >> shift));
    return testing::Chunk("voXd", data);
  }

  plat::harness::ScratchDir dir_;
};

TEST_F(Document, SavedBytesFollowTheLayout) {
  const int32_t v = RandomVolume({32, 32, 32}, 1);
  const std::string name = Path("cube.png");
  ASSERT_EQ(SaveVolumePng(name.c_str(), v), 0);
  const Bytes file = ReadFile(name);
  ASSERT_GT(file.size(), 77u);
  const size_t n = file.size() - 77;
  EXPECT_EQ(Bytes(file.begin(), file.begin() + 8), testing::Signature());
  EXPECT_EQ(Bytes(file.begin() + 8, file.begin() + 33), testing::Chunk("IHDR", testing::HeaderData(32, 1024, 8, 6, 0)));
  EXPECT_EQ(Bytes(file.begin() + 33, file.begin() + 53),
            (Bytes{0x00, 0x00, 0x00, 0x08, 0x76, 0x6F, 0x58, 0x64, 0x65, 0x70, 0x74, 0x68, 0x00, 0x00, 0x00, 0x20, 0xAE,
                   0x3E, 0xBB, 0xF6}));
  EXPECT_EQ(Be32(file, 53), n);
  EXPECT_EQ(std::string(file.begin() + 57, file.begin() + 61), "IDAT");
  const Bytes stream(file.begin() + 61, file.begin() + 61 + long(n));
  EXPECT_EQ(Bytes(file.begin() + 57, file.begin() + 65 + long(n)).size(), n + 8);
  EXPECT_EQ(Be32(file, 61 + n), uint32_t(crc32(crc32(0, file.data() + 57, 4), stream.data(), uInt(n))));
  EXPECT_EQ(Bytes(file.end() - 12, file.end()), testing::Chunk("IEND", {}));

  // Rows: picture row h is voxel row H - 1 - h, pixels R, G, B, A as stored.
  Bytes rows(1024 * (1 + 32 * 4));
  uLongf rowsSize = rows.size();
  ASSERT_EQ(uncompress(rows.data(), &rowsSize, stream.data(), stream.size()), Z_OK);
  ASSERT_EQ(rowsSize, rows.size());
  const Volume& vol = volumes[v];
  for (int32_t h : {0, 1, 500, 1023}) {
    const int32_t r = 1023 - h, y = r % 32, z = r / 32;
    ASSERT_EQ(rows[size_t(h) * 129], 0);
    for (int32_t x : {0, 7, 31}) {
      uint32_t word;
      std::memcpy(&word, &rows[size_t(h) * 129 + 1 + x * 4], 4);
      EXPECT_EQ(word, vol.voxels.Data()[vol.IndexOf({x, y, z})]) << h << " " << x;
    }
  }
}

TEST_F(Document, RoundTripInEveryMode) {
  const int32_t v = RandomVolume({5, 7, 3}, 2);
  const std::string name = Path("round.png");
  ASSERT_EQ(SaveVolumePng(name.c_str(), v), 0);
  for (int32_t mode : {RamOnly, TextureAndRam}) {
    const int32_t back = LoadVolumePng(name.c_str(), 0, mode);
    EXPECT_EQ(CurrentContext().targetVolume, back);
    ASSERT_EQ(VolumeSize(back), Vec3i(5, 7, 3));
    EXPECT_EQ(std::memcmp(volumes[back].voxels.Data(), volumes[v].voxels.Data(), 5 * 7 * 3 * 4), 0);
    if (mode == TextureAndRam) {
      const auto& texels = Fake().textures[volumes[back].textureName].texels;
      ASSERT_EQ(texels.size(), 105u);
      EXPECT_EQ(std::memcmp(texels.data(), volumes[v].voxels.Data(), 105 * 4), 0);
    }
  }
  // A texture-only load fills the texture and keeps no RAM copy.
  const int32_t tex = LoadVolumePng(name.c_str(), 0, TextureOnly);
  EXPECT_FALSE(volumes[tex].HasRam());
  EXPECT_EQ(std::memcmp(Fake().textures[volumes[tex].textureName].texels.data(), volumes[v].voxels.Data(), 105 * 4), 0);
}

TEST_F(Document, DepthRules) {
  struct Case { const char* name; int32_t w, h; Bytes chunk; uint32_t depthArgument; Vec3i want; };
  const Case cases[] = {
      {"chunk says 8", 72, 64, DepthChunk(8), 0, {72, 8, 8}},
      {"no chunk, wider than high", 72, 64, {}, 0, {72, 64, 1}},
      {"no chunk, proportions", 32, 1024, {}, 0, {32, 32, 32}},
      {"proportions 100 x 250", 100, 250, {}, 0, {100, 125, 2}},
      {"proportions not dividing", 3, 10, {}, 0, {3, 10, 1}},
      {"argument wins over the chunk", 72, 64, DepthChunk(8), 4, {72, 16, 4}},
      {"argument -1 divides nothing", 72, 64, DepthChunk(8), 0xFFFFFFFFu, {72, 8, 8}},
      {"argument not dividing", 72, 64, DepthChunk(8), 7, {72, 8, 8}},
      {"chunk of depth 0", 8, 64, DepthChunk(0), 0, {8, 8, 8}},
      {"chunk not dividing", 8, 64, DepthChunk(5), 0, {8, 8, 8}},
      {"chunk without epth", 8, 64, DepthChunk(2, "eptX"), 0, {8, 8, 8}},
  };
  for (const Case& c : cases) {
    const std::string name = Path("depth.png");
    WriteFile(name, Picture(c.w, c.h, c.chunk));
    const int32_t v = LoadVolumePng(name.c_str(), c.depthArgument, RamOnly);
    EXPECT_EQ(VolumeSize(v), c.want) << c.name;
  }
  // The chunk is found wherever it lies, even after IEND.
  const std::string late = Path("late.png");
  WriteFile(late, testing::Join({Picture(8, 64), DepthChunk(4)}));
  // (the decoder refuses a chunk after IEND, so this one fails as a whole)
  EXPECT_EQ(VolumeSize(LoadVolumePng(late.c_str(), 0, RamOnly)), Vec3i(0, 0, 0));
}

TEST_F(Document, FailedLoadsLeaveAnUnsizedVolume) {
  EXPECT_EQ(VolumeSize(LoadVolumePng(Path("missing.png").c_str(), 0, RamOnly)), Vec3i(0, 0, 0));
  const std::string junk = Path("junk.png");
  WriteFile(junk, Bytes(100, 7));
  EXPECT_EQ(VolumeSize(LoadVolumePng(junk.c_str(), 0, TextureAndRam)), Vec3i(0, 0, 0));
  // Over the side cap: refused, never allocated.
  const std::string tall = Path("tall.png");
  WriteFile(tall, Picture(1, 2048));
  EXPECT_EQ(VolumeSize(LoadVolumePng(tall.c_str(), 0, RamOnly)), Vec3i(0, 0, 0));
  WriteFile(tall, Picture(1025, 1));
  EXPECT_EQ(VolumeSize(LoadVolumePng(tall.c_str(), 0, RamOnly)), Vec3i(0, 0, 0));
  WriteFile(tall, Picture(4, 2048, DepthChunk(1)));  // 4 x 2048 x 1
  EXPECT_EQ(VolumeSize(LoadVolumePng(tall.c_str(), 0, RamOnly)), Vec3i(0, 0, 0));
}

// A 1 x 2^23 RGBA picture of zero rows (40 MB inflated, 32 MB decoded) in a
// file of some 40 KB; its proportions give a depth far over the cap.
Bytes TallEmptyPicture() {
  constexpr uint32_t kHeight = 1u << 23;
  Bytes zeros(1 << 16, 0), stream(1 << 16);
  Bytes compressed;
  z_stream z{};
  deflateInit(&z, Z_DEFAULT_COMPRESSION);
  uint64_t left = uint64_t{kHeight} * 5;
  int status = Z_OK;
  while (status != Z_STREAM_END) {
    const uInt take = static_cast<uInt>(std::min<uint64_t>(left, zeros.size()));
    z.next_in = zeros.data();
    z.avail_in = take;
    left -= take;
    do {
      z.next_out = stream.data();
      z.avail_out = static_cast<uInt>(stream.size());
      status = deflate(&z, left == 0 ? Z_FINISH : Z_NO_FLUSH);
      compressed.insert(compressed.end(), stream.data(), z.next_out);
    } while (z.avail_out == 0);
  }
  deflateEnd(&z);
  return testing::Join({testing::Signature(), testing::Chunk("IHDR", testing::HeaderData(1, kHeight, 8, 6, 0)),
                        testing::Chunk("IDAT", compressed), testing::Chunk("IEND", {})});
}

long PeakKilobytes() {
  struct rusage usage;
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

TEST_F(Document, OverCapDocumentsAreRefusedBeforeTheirPictureIsMade) {
  const std::string tall = Path("huge.png");
  const Bytes file = TallEmptyPicture();
  WriteFile(tall, file);
  const long before = PeakKilobytes();
  EXPECT_EQ(VolumeSize(LoadVolumePng(tall.c_str(), 0, RamOnly)), Vec3i(0, 0, 0));
  EXPECT_LT(PeakKilobytes() - before, 16 * 1024);
  // The file itself is a valid picture: only the cap refuses it.
  void* picture = PngLoadMem(file.data(), static_cast<int32_t>(file.size()), 3);
  EXPECT_NE(picture, nullptr);
  PngTargetByNumber(3)->DestroyPicture(picture);
}

// The image data of a picture of one colour, every row after the first
// filtered "up" to zeros, at zlib's best compression: as near deflate's
// largest expansion as a genuine document comes. Deflated a row at a time,
// never held inflated.
Bytes OneColourImageData(uint32_t width, uint32_t height, uint32_t colour) {
  Bytes row(1 + size_t{width} * 4), compressed, out(1 << 16);
  for (uint32_t x = 0; x < width; ++x)
    for (int b = 0; b < 4; ++b) row[1 + x * 4 + b] = uint8_t(colour >> (24 - 8 * b));
  z_stream z{};
  deflateInit(&z, Z_BEST_COMPRESSION);
  for (uint32_t r = 0; r < height; ++r) {
    if (r == 1) {
      std::fill(row.begin(), row.end(), 0);
      row[0] = 2;
    }
    z.next_in = row.data();
    z.avail_in = uInt(row.size());
    const int flush = r + 1 == height ? Z_FINISH : Z_NO_FLUSH;
    int status;
    do {
      z.next_out = out.data();
      z.avail_out = uInt(out.size());
      status = deflate(&z, flush);
      compressed.insert(compressed.end(), out.data(), z.next_out);
    } while (z.avail_out == 0 || (flush == Z_FINISH && status != Z_STREAM_END));
  }
  deflateEnd(&z);
  return compressed;
}

Bytes DocumentFile(uint32_t width, uint32_t height, uint32_t depth, const Bytes& imageData) {
  Bytes depthData{'e', 'p', 't', 'h'};
  for (int shift = 24; shift >= 0; shift -= 8) depthData.push_back(uint8_t(depth >> shift));
  return testing::Join({testing::Signature(), testing::Chunk("IHDR", testing::HeaderData(width, height, 8, 6, 0)),
                        testing::Chunk("voXd", depthData), testing::Chunk("IDAT", imageData),
                        testing::Chunk("IEND", {})});
}

// The image data must be able to hold what the header states (deflate gives
// at most 1032 bytes for one): a genuine document at best compression loads,
// checked without keeping its pixels and decoded straight into the volume;
// the same data under a header stating 16 times the rows is damaged before
// anything the size of its picture is made.
TEST_F(Document, TheImageDataMustBeAbleToHoldTheStatedPicture) {
  constexpr uint32_t kSide = 512, kDepth = 64;
  constexpr long kDecodedKb = long{kSide} * kSide * kDepth * 4 / 1024;
  const Bytes imageData = OneColourImageData(kSide, kSide * kDepth, 0x336699FFu);
  ASSERT_LT(imageData.size() * 500, size_t{kDecodedKb} * 1024);  // over 500 to 1
  const std::string name = Path("plain.png");
  WriteFile(name, DocumentFile(kSide, kSide * kDepth, kDepth, imageData));

  long before = PeakKilobytes();
  EXPECT_EQ(CheckVolumePng(name.c_str(), 0), DocumentStatus::Readable);
  EXPECT_LT(PeakKilobytes() - before, 8 * 1024);
  before = PeakKilobytes();
  const int32_t v = LoadVolumePng(name.c_str(), 0, RamOnly);
  ASSERT_EQ(VolumeSize(v), Vec3i(kSide, kSide, kDepth));
  EXPECT_LT(PeakKilobytes() - before, kDecodedKb * 3 / 2);
  SetTargetVolume(v);
  for (const Vec3i p : {Vec3i(0, 0, 0), Vec3i(511, 511, 63), Vec3i(7, 300, 40)}) EXPECT_EQ(GetVoxel(p), 0xFF336699u);
  ResetVolumeStore();

  // 512 x 512 x 1024: within every cap, 1 GB of pixels, from some 70 KB.
  WriteFile(name, DocumentFile(kSide, kSide * kDepth * 16, kDepth * 16, imageData));
  before = PeakKilobytes();
  DocumentStatus why = DocumentStatus::Readable;
  EXPECT_EQ(VolumeSize(LoadVolumePng(name.c_str(), 0, RamOnly, 0, &why)), Vec3i(0, 0, 0));
  EXPECT_EQ(why, DocumentStatus::Damaged);
  EXPECT_EQ(CheckVolumePng(name.c_str(), 0), DocumentStatus::Damaged);
  EXPECT_LT(PeakKilobytes() - before, 8 * 1024);
}

// Only a regular file is read, and opening one never waits: a FIFO with no
// writer would block an open for ever.
TEST_F(Document, OnlyRegularFilesAreRead) {
  ASSERT_EQ(::mkfifo(Path("pipe.png").c_str(), 0644), 0);
  ASSERT_EQ(::mkdir(Path("folder.png").c_str(), 0755), 0);
  const struct {
    const char* name;
    DocumentStatus want;
  } cases[] = {{"missing.png", DocumentStatus::Missing},
               {"pipe.png", DocumentStatus::NotAFile},
               {"folder.png", DocumentStatus::NotAFile}};
  for (const auto& c : cases) {
    const std::string name = Path(c.name);
    EXPECT_EQ(CheckVolumePng(name.c_str(), 0), c.want) << c.name;
    DocumentStatus why = DocumentStatus::Readable;
    EXPECT_EQ(VolumeSize(LoadVolumePng(name.c_str(), 0, RamOnly, 0, &why)), Vec3i(0, 0, 0)) << c.name;
    EXPECT_EQ(why, c.want) << c.name;
    // The codec's own readers refuse it too.
    EXPECT_EQ(PngLoad(name.c_str(), 3), nullptr) << c.name;
    int32_t w = -1, h = -1;
    PngDimensions(name.c_str(), &w, &h);
    EXPECT_EQ(w + h, 0) << c.name;
  }
}

// Sizes are judged from the header alone, so a forged header over a limit is
// "too large", never "damaged", whatever (if anything) follows it.
TEST_F(Document, SizesPastALimitAreTooLargeFromTheHeader) {
  const auto header = [](uint32_t w, uint32_t h, const Bytes& after = {}) {
    return testing::Join({testing::Signature(), testing::Chunk("IHDR", testing::HeaderData(w, h, 8, 6, 0)), after});
  };
  struct Case {
    const char* name;
    Bytes file;
    int32_t maxSide;
    DocumentStatus want;
  } cases[] = {
      // 1024^3 voxels: every side within the cap, 4 GB of pixels.
      {"past 2 GB of pixels", header(1024, 1 << 20), 0, DocumentStatus::TooLarge},
      // 1024 x 1024 x 256 at 16 bits a channel: a 1 GB picture from 2 GB of data.
      {"16-bit data past 2 GB",
       testing::Join({testing::Signature(), testing::Chunk("IHDR", testing::HeaderData(1024, 1 << 18, 16, 6, 0))}), 0,
       DocumentStatus::TooLarge},
      // 1024 x 1024 x 256: within the document caps, so only its missing data refuses it ...
      {"1 GB document, no data", header(1024, 1 << 18, DepthChunk(256)), 0, DocumentStatus::Damaged},
      // ... but over a small cap it is refused unread.
      {"1 GB document, capped", header(1024, 1 << 18, DepthChunk(256)), 128, DocumentStatus::TooLarge},
      {"within the small cap", Picture(72, 64, DepthChunk(8)), 128, DocumentStatus::Readable},
  };
  for (const Case& c : cases) {
    const std::string name = Path("limits.png");
    WriteFile(name, c.file);
    EXPECT_EQ(CheckVolumePng(name.c_str(), 0, c.maxSide), c.want) << c.name;
    const Vec3i size = VolumeSize(LoadVolumePng(name.c_str(), 0, RamOnly, c.maxSide));
    EXPECT_EQ(size == Vec3i(0, 0, 0), c.want != DocumentStatus::Readable) << c.name;
  }
}

// The picture byte limit can be lowered (the fuzz targets do): a picture over
// it is refused by the decoder and reported too large by the reader.
TEST_F(Document, ALoweredPictureByteLimitRefusesLargerPictures) {
  const std::string name = Path("small.png");
  const Bytes file = Picture(16, 64, DepthChunk(4));  // 4 KB of pixels
  WriteFile(name, file);
  SetPictureByteLimit(2048);
  EXPECT_EQ(PngLoadMem(file.data(), static_cast<int32_t>(file.size()), 3), nullptr);
  EXPECT_EQ(CheckVolumePng(name.c_str(), 0), DocumentStatus::TooLarge);
  SetPictureByteLimit(kMaxPictureBytes);
  EXPECT_EQ(CheckVolumePng(name.c_str(), 0), DocumentStatus::Readable);
}

TEST_F(Document, SavingReplacesALongerFileAndKeepsItsMode) {
  const std::string name = Path("over.png");
  WriteFile(name, Bytes(100000, 0xAB));
  ::chmod(name.c_str(), 0640);
  const int32_t v = RandomVolume({4, 4, 4}, 3);
  ASSERT_EQ(SaveVolumePng(name.c_str(), v), 0);
  const Bytes file = ReadFile(name);
  EXPECT_EQ(file.size(), 77u + Be32(file, 53));
  struct stat st;
  ASSERT_EQ(::stat(name.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  // Saving the render volume (-1), and no temporary file left behind.
  ResizeMainVolume(2, 2, 2, 0);
  ASSERT_EQ(SaveVolumePng(name.c_str(), -1), 0);
  EXPECT_EQ(Be32(ReadFile(name), 16), 2u);
  int entries = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir_.path())) entries += e.is_regular_file();
  EXPECT_EQ(entries, 1);
}

TEST_F(Document, SavingThroughALinkWritesTheFileItNames) {
  ::mkdir(Path("shared").c_str(), 0755);
  const std::string real = Path("shared/model.png"), link = Path("model.png");
  WriteFile(real, Bytes(100, 0xAB));
  ASSERT_EQ(::symlink("shared/model.png", link.c_str()), 0);
  ResizeMainVolume(3, 2, 1, 0);
  ASSERT_EQ(SaveVolumePng(link.c_str(), -1), 0);
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(Be32(ReadFile(real), 16), 3u);
  int entries = 0;
  for (const auto& e : std::filesystem::directory_iterator(Path("shared"))) entries += e.is_regular_file();
  EXPECT_EQ(entries, 1);
}

TEST_F(Document, FailedSavesLeaveTheOldFileIntact) {
  const std::string name = Path("keep.png");
  const Bytes old(5000, 0x5A);
  WriteFile(name, old);
  const int32_t v = RandomVolume({16, 16, 16}, 4);

  EXPECT_EQ(SaveVolumePng(name.c_str(), 7), 1);  // no such volume
  EXPECT_EQ(SaveVolumePng("", v), 1);
  EXPECT_EQ(ReadFile(name), old);

  // A write that fails half-way (the file size limit stands in for a full disk).
  struct rlimit saved;
  ::getrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  small.rlim_cur = 1000;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const int32_t result = SaveVolumePng(name.c_str(), v);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(ReadFile(name), old);

  // A folder the saver may not write into (not a test root can fail).
  if (::geteuid() != 0) {
    ::chmod(dir_.path().c_str(), 0555);
    EXPECT_EQ(SaveVolumePng(name.c_str(), v), 1);
    ::chmod(dir_.path().c_str(), 0755);
    EXPECT_EQ(ReadFile(name), old);
  }
  int entries = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir_.path())) entries += e.is_regular_file();
  EXPECT_EQ(entries, 1);
}

TEST_F(Document, AKilledSaveLeavesTheOldOrTheNewFileAndNoStrayFile) {
  const std::string name = Path("doc.png");
  const int32_t saved[2] = {RandomVolume({48, 48, 48}, 5), RandomVolume({40, 40, 40}, 6)};
  Bytes versions[2];
  for (int v : {0, 1}) {
    ASSERT_EQ(SaveVolumePng(name.c_str(), saved[v]), 0);
    versions[v] = ReadFile(name);
  }
  plat::core::testing::KillWhileSaving(
      30, [&](int i) { SaveVolumePng(name.c_str(), saved[i % 2]); },
      [&] {
        const Bytes now = ReadFile(name);
        EXPECT_TRUE(now == versions[0] || now == versions[1]) << now.size() << " bytes";
      });
  ASSERT_EQ(SaveVolumePng(name.c_str(), saved[0]), 0);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()), std::filesystem::directory_iterator()), 1);
}

TEST_F(Document, ASaveSaysWhyItFailedAndANewOnlySaveNeverReplaces) {
  const std::string name = Path("kept.png");
  WriteFile(name, Bytes(10, 0x11));
  const int32_t v = RandomVolume({4, 4, 4}, 7);
  const plat::core::SaveResult taken = SaveVolumeDocument(name, v, plat::core::SaveMode::kNewOnly);
  EXPECT_EQ(taken.error, EEXIST);
  EXPECT_EQ(ReadFile(name), Bytes(10, 0x11));
  EXPECT_TRUE(SaveVolumeDocument(Path("new.png"), v, plat::core::SaveMode::kNewOnly));
  EXPECT_EQ(SaveVolumeDocument(name, 99).reason, "there is no such volume");
  plat::core::testing::WithFileSizeLimit(50, [&] { EXPECT_EQ(SaveVolumeDocument(name, v).error, EFBIG); });
  EXPECT_EQ(ReadFile(name), Bytes(10, 0x11));
}

TEST_F(Document, SavingReadsWithoutUploading) {
  ResizeMainVolume(4, 4, 4, 0);
  PutVoxel({1, 1, 1}, 0xFF00FF00u);
  Fake().ResetCounts();
  ASSERT_EQ(SaveVolumePng(Path("quiet.png").c_str(), 0), 0);
  EXPECT_EQ(Fake().fullUploads + Fake().texelUploads, 0);
  EXPECT_EQ(volumes[0].lockCount, 0);
}

}  // namespace
}  // namespace voxel
