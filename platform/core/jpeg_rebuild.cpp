#include "platform/core/jpeg_rebuild.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/core/jpeg_markers.h"
#include "platform/core/picture_bound.h"

namespace plat::core {
namespace {

using namespace jpeg;

constexpr const char* kScansPastItsSize = "its scans would cost more decoding than a file of its size may";
constexpr const char* kUnknownMarker = "a marker the decoder does not know";
constexpr const char* kBadTable = "a table or restart segment is malformed";
constexpr const char* kBadScan = "a scan's header is malformed";
constexpr const char* kScanComponent = "a scan names a component its frame does not have";
constexpr const char* kNoTable = "a scan uses a table that is not defined";
constexpr const char* kLargeUnit = "an interleaved scan's unit holds more than 10 blocks";
constexpr const char* kBadProgression = "a scan's spectral selection or successive approximation is one the decoder refuses";
constexpr const char* kScanAfterWhole = "a scan after the one that holds the whole picture";

constexpr int kMostBlocksInUnit = 10;
constexpr int kTables = 4;

std::uint64_t SaturatingAdd(std::uint64_t a, std::uint64_t b) { return a > UINT64_MAX - b ? UINT64_MAX : a + b; }

// One walk over the file, in the order libjpeg reads it.
class Walk {
 public:
  Walk(ByteCursor& in, RebuiltFile& out, JpegScans& scans, UnknownMarkers unknown)
      : in_(in), out_(out), scans_(scans), unknown_(unknown) {}

  const char* Run() {
    std::uint8_t soi[2];
    if (!in_.Read(soi, 2) || soi[0] != 0xFF || soi[1] != kSoi) return kNoFrame;
    out_.Keep(0, 2);
    int marker = NextMarker(in_);
    while (marker >= 0) {
      const std::uint64_t at = in_.Offset() - 2;  // its last 0xFF
      const char* damage = nullptr;
      if (marker == kEoi) {
        if (!framed_) return kNoFrame;
        out_.Keep(at, 2);
        break;
      }
      if (marker == kSoi) return kSecondStart;
      if (IsOtherCoding(marker)) return framed_ ? kSecondFrame : kUnknownCoding;
      if (IsFrame(marker)) {
        damage = Frame(at, marker);
      } else if (marker == kSos) {
        damage = Scan(at, marker);  // gives the marker that ends the scan's data
        if (damage == nullptr) continue;
      } else if (HasLength(marker)) {
        damage = Segment(at, marker);
      } else if (unknown_ == UnknownMarkers::kRefused && !IsParameterless(marker)) {
        damage = kUnknownMarker;
      }
      if (damage != nullptr) return damage;
      marker = NextMarker(in_);
    }
    if (!framed_) return kNoFrame;
    scans_.fileBytes = in_.Offset();
    return scans_.WithinBudget() ? nullptr : kScansPastItsSize;
  }

 private:
  const char* Frame(std::uint64_t at, int marker) {
    if (framed_) return kSecondFrame;
    const char* damage = nullptr;
    if (!ReadFrameHeader(in_, marker, size_, frame_, damage)) return damage != nullptr ? damage : kSegmentPastEnd;
    framed_ = true;
    // libjpeg's standard Huffman tables stand in for 0 and 1 where a
    // sequential picture defines none; a progressive one must define its own.
    if (!frame_.progressive) dc_[0] = dc_[1] = ac_[0] = ac_[1] = true;
    for (int i = 0; i < frame_.components; ++i)
      scans_.componentBlocks = std::max(scans_.componentBlocks, BlocksOf(frame_, size_, i).padded);
    out_.Keep(at, in_.Offset() - at);
    return nullptr;
  }

  // A table or restart segment libjpeg reads, kept whole; an application
  // segment reduced to what libjpeg takes from it; any other passed over.
  const char* Segment(std::uint64_t at, int marker) {
    std::uint8_t head[2];
    if (!in_.Read(head, 2)) return kSegmentPastEnd;
    const std::size_t length = static_cast<std::size_t>(head[0] << 8 | head[1]);
    const bool table = marker == kDqt || marker == kDht || marker == kDac || marker == kDri;
    const bool colourSpace = !scanned_ && ((marker == kApp0 && !jfif_ && length >= 16) || (marker == kApp14 && length >= 14));
    if (!table && !colourSpace) return length <= 2 || in_.Skip(length - 2) ? nullptr : kSegmentPastEnd;
    if (table && length < 2) return kBadTable;
    data_.resize(table ? length - 2 : marker == kApp0 ? 14 : 12);
    if (!in_.Read(data_.data(), data_.size()) || !in_.Skip(length - 2 - data_.size())) return kSegmentPastEnd;
    if (!table) {
      ColourSpace(marker);
      return nullptr;
    }
    const bool sound = marker == kDqt ? QuantTables() : marker == kDht ? HuffmanTables() : marker == kDac || length == 4;
    if (!sound) return kBadTable;
    out_.Keep(at, 2 + length);
    return nullptr;
  }

  // What libjpeg reads of a JFIF or Adobe segment before the first scan:
  // the one tells the picture is YCbCr, the other the colour transform.
  void ColourSpace(int marker) {
    std::uint8_t own[RebuiltFile::kOwnBytes] = {0xFF, static_cast<std::uint8_t>(marker), 0, 0};
    if (marker == kApp0) {
      if (std::memcmp(data_.data(), "JFIF", 5) != 0) return;
      std::memcpy(own + 4, data_.data(), 12);  // without the thumbnail: its size 0x0
      own[3] = 16;
      out_.Add(own, 18);
      jfif_ = true;
      return;
    }
    if (std::memcmp(data_.data(), "Adobe", 5) != 0) return;
    std::memcpy(own + 4, data_.data(), 12);
    own[3] = 14;
    if (adobe_)
      out_.Replace(*adobe_, own, 16);  // the last one counts
    else
      adobe_ = out_.Add(own, 16);
  }

  // Each table: precision and number, then 64 entries of 1 or 2 bytes.
  bool QuantTables() {
    for (std::size_t i = 0; i < data_.size();) {
      const int precision = data_[i] >> 4, number = data_[i] & 15;
      const std::size_t entries = precision != 0 ? 128 : 64;
      if (number >= kTables || data_.size() - i - 1 < entries) return false;
      quant_[number] = true;
      i += 1 + entries;
    }
    return true;
  }

  // Each table: class and number, 16 counts, then the values counted.
  bool HuffmanTables() {
    std::size_t i = 0;
    while (data_.size() - i > 16) {
      const int index = data_[i], number = index & ~0x10;
      std::size_t values = 0;
      for (int k = 1; k <= 16; ++k) values += data_[i + static_cast<std::size_t>(k)];
      i += 17;
      if (values > 256 || values > data_.size() - i || number >= kTables) return false;
      ((index & 0x10) != 0 ? ac_ : dc_)[number] = true;
      i += values;
    }
    return i == data_.size();
  }

  const char* Scan(std::uint64_t at, int& next) {
    if (!framed_) return kNoFrame;
    std::uint8_t head[3];  // length, components in the scan
    if (!in_.Read(head, sizeof head)) return kSegmentPastEnd;
    const int count = head[2];
    if (count < 1 || count > 4 || static_cast<std::size_t>(head[0] << 8 | head[1]) != 6 + 2 * static_cast<std::size_t>(count))
      return kBadScan;
    std::uint8_t specs[2 * 4 + 3];  // identifier and tables of each, spectral selection, approximation
    if (!in_.Read(specs, 2 * static_cast<std::size_t>(count) + 3)) return kSegmentPastEnd;
    const int ss = specs[2 * count], se = specs[2 * count + 1], ah = specs[2 * count + 2] >> 4,
              al = specs[2 * count + 2] & 15;
    int which[4] = {};
    bool named[kMostComponents] = {};
    int unit = 0;
    for (int k = 0; k < count; ++k) {
      int i = 0;
      while (i < frame_.components && (frame_.ids[i] != specs[2 * k] || named[i])) ++i;
      if (i == frame_.components) return kScanComponent;
      named[i] = true;
      which[k] = i;
      unit += (frame_.factors[i] >> 4) * (frame_.factors[i] & 15);
    }
    if (count > 1 && unit > kMostBlocksInUnit) return kLargeUnit;
    if (frame_.progressive && ((ss == 0 ? se != 0 : ss > se || se > 63 || count != 1) || (ah != 0 && al != ah - 1) || al > 13))
      return kBadProgression;
    if (scanned_ && wholeInOneScan_) return kScanAfterWhole;
    if (!scanned_) wholeInOneScan_ = !frame_.progressive && count == frame_.components;
    scanned_ = true;
    for (int k = 0; k < count; ++k) {
      const int i = which[k];
      // libjpeg takes a component's quantization table at its first scan.
      if (!tableTaken_[i] && (frame_.quantTables[i] >= kTables || !quant_[frame_.quantTables[i]])) return kNoTable;
      tableTaken_[i] = true;
      const int dc = specs[2 * k + 1] >> 4, ac = specs[2 * k + 1] & 15;
      const bool usesDc = !frame_.progressive || (ss == 0 && ah == 0), usesAc = !frame_.progressive || ss > 0;
      if (!size_.arithmetic && ((usesDc && (dc >= kTables || !dc_[dc])) || (usesAc && (ac >= kTables || !ac_[ac]))))
        return kNoTable;
      const std::uint64_t blocks = BlocksOf(frame_, size_, i).padded;
      scans_.blocks = SaturatingAdd(scans_.blocks, blocks);
      if (size_.arithmetic)
        scans_.arithmeticDecisions = SaturatingAdd(scans_.arithmeticDecisions, blocks * Decisions(i, ss, se, ah));
    }
    // The coded data, up to the first marker that is not a restart marker
    // (the fill bytes before it left out).
    std::uint64_t end = 0;
    for (;;) {
      if (!in_.ToNextFF()) {
        end = in_.Offset();
        next = -1;
        break;
      }
      end = in_.Offset();
      int c = in_.Byte();
      while (c == 0xFF) c = in_.Byte();
      if (c != 0 && (c < 0xD0 || c > 0xD7)) {
        next = c;
        break;
      }
    }
    out_.Keep(at, end - at);
    return nullptr;
  }

  // The decisions an arithmetic-coded scan may cost a block of component
  // `i`. A sequential scan decodes whole blocks, whatever its selection says.
  std::uint64_t Decisions(int i, int ss, int se, int ah) {
    if (!frame_.progressive) {
      ss = 0;
      se = 63;
    }
    const std::uint64_t band = static_cast<std::uint64_t>(se - ss + 1);
    const std::uint64_t coefficients = (se == 63 ? ~std::uint64_t{0} : (std::uint64_t{1} << (se + 1)) - 1) >> ss << ss;
    if (!frame_.progressive || ah == 0) {
      refined_[i] &= ~coefficients;
      return band * kJpegFirstScanDecisions;
    }
    // A DC refinement decides its bit alone.
    const std::uint64_t turning = ss == 0 ? 0 : static_cast<std::uint64_t>(std::popcount(coefficients & ~refined_[i]));
    refined_[i] |= coefficients;
    return band * kJpegRefinementDecisions + turning * kJpegTurnDecisions;
  }

  ByteCursor& in_;
  RebuiltFile& out_;
  JpegScans& scans_;
  const UnknownMarkers unknown_;
  JpegFrame size_;
  jpeg::Frame frame_;
  bool framed_ = false;
  bool scanned_ = false;
  bool wholeInOneScan_ = false;
  // Tables defined so far.
  bool quant_[kTables] = {};
  bool dc_[kTables] = {};
  bool ac_[kTables] = {};
  bool tableTaken_[kMostComponents] = {};
  // The coefficients of each component (bit k: the k-th in zigzag order) a
  // refinement has gone over since their last first scan: none of these can
  // be turned nonzero again before another first scan.
  std::uint64_t refined_[kMostComponents] = {};
  bool jfif_ = false;
  std::optional<std::size_t> adobe_;
  std::vector<std::uint8_t> data_;
};

}  // namespace

bool JpegScans::WithinBudget() const {
  using Wide = unsigned __int128;
  // The largest frame this file's size admits, in the costliest layout.
  const Wide largest =
      Wide{kJpegCostliestComponents} * std::max<Wide>((Wide{PixelBound(fileBytes)} + 63) / 64, componentBlocks);
  return blocks <= kJpegFreePasses * largest && arithmeticDecisions <= Wide{kJpegCoefficientDecisions} * 64 * largest;
}

const char* RebuildJpeg(ByteCursor& in, RebuiltFile& out, JpegScans& scans, UnknownMarkers unknown) {
  scans = JpegScans{};
  return Walk(in, out, scans, unknown).Run();
}

}  // namespace plat::core
