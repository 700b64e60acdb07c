// Arithmetic-coded scan data that teach libjpeg's decoder what blocks hold and
// then end exactly at the low end of its interval: the zero bits it reads past
// them keep to the most probable path of every context, so the scan decodes
// as the taught blocks to its end. Coded with our own QM coder (the JPEG
// standard's, on libjpeg's table of its probability states), since libjpeg's
// encoder ends its data anywhere in the interval.
#include <cstddef>
#include <cstdio>  // jpeglib.h needs size_t and FILE declared first

#include <jpeglib.h>
#include <jpegint.h>  // jpeg_aritab: the coder's probability states

#include <cstdint>
#include <string>

#include "kit/picture_bytes.h"

namespace assets {
namespace {

class QmCoder {
 public:
  // Codes `bit` in the context `state` (its index and, in bit 7, its more
  // probable symbol), moving the context on as the decoder will.
  void Code(std::uint8_t& state, int bit) {
    const std::uint32_t entry = static_cast<std::uint32_t>(jpeg_aritab[state & 0x7F]);
    const std::uint32_t qe = entry >> 16, nextMps = (entry >> 8) & 0xFF, nextLps = entry & 0xFF;
    a_ -= qe;
    if (bit != state >> 7) {
      if (a_ >= qe) {  // the less probable symbol takes the upper part, unless it is the larger
        c_ += a_;
        a_ = qe;
      }
      state = static_cast<std::uint8_t>((state & 0x80) ^ nextLps);
    } else {
      if (a_ >= 0x8000) return;
      if (a_ < qe) {
        c_ += a_;
        a_ = qe;
      }
      state = static_cast<std::uint8_t>((state & 0x80) ^ nextMps);
    }
    do {
      a_ <<= 1;
      Shift();
    } while (a_ < 0x8000);
  }

  // The data so far and every bit of the interval's low end, the zero bytes
  // after it left out (the decoder reads zeros past the data).
  std::string Ended() {
    for (int i = 0; i < 32; ++i) Shift();
    Flush(0);
    while (!out_.empty() && out_.back() == 0) out_.pop_back();
    if (!out_.empty() && static_cast<unsigned char>(out_.back()) == 0xFF) out_.push_back('\0');
    return out_;
  }

 private:
  // The low end one bit on; a byte out every eight, held back while a carry
  // could still reach it (runs of 0xFF stacked, zeros counted).
  void Shift() {
    c_ <<= 1;
    if (--ct_ != 0) return;
    const std::uint32_t byte = c_ >> 19;
    if (byte > 0xFF) {
      if (buffer_ >= 0) {
        Zeros();
        Byte(buffer_ + 1);
      }
      zeros_ += ffs_;
      ffs_ = 0;
      buffer_ = static_cast<int>(byte & 0xFF);
    } else if (byte == 0xFF) {
      ++ffs_;
    } else {
      Flush(static_cast<int>(byte));
    }
    c_ &= 0x7FFFF;
    ct_ += 8;
  }
  // The held byte and the 0xFF run after it out, `next` held instead.
  void Flush(int next) {
    if (buffer_ == 0) {
      ++zeros_;
    } else if (buffer_ > 0) {
      Zeros();
      Byte(buffer_);
    }
    if (ffs_ > 0) {
      Zeros();
      for (; ffs_ > 0; --ffs_) Byte(0xFF);
    }
    buffer_ = next;
  }
  void Zeros() {
    for (; zeros_ > 0; --zeros_) Byte(0);
  }
  void Byte(int b) {
    out_.push_back(static_cast<char>(b));
    if (b == 0xFF) out_.push_back('\0');  // stuffed, so that no marker is made
  }

  std::uint32_t c_ = 0, a_ = 0x10000;
  int ct_ = 11, buffer_ = -1, ffs_ = 0, zeros_ = 0;
  std::string out_;
};

// The contexts of one table, as libjpeg numbers them (its default
// conditioning: DC L 0, U 1; AC K 5).
struct Contexts {
  std::uint8_t dc[64] = {};
  std::uint8_t ac[256] = {};
  std::uint8_t fixed = 113;  // the sign's, at one half for ever
  int dcContext[4] = {};
  int lastDc[4] = {};
};

// A magnitude `v` (at least 1): the size of v - 1, its first decisions in
// the context `st` and the rest from `sizes` on, then its bits.
void Magnitude(QmCoder& q, std::uint8_t* st, std::uint8_t* sizes, int v, bool dc) {
  --v;
  int m = 0;
  if (v != 0) {
    q.Code(*st, 1);
    m = 1;
    int rest = v >> 1;
    if (!dc && rest != 0) {  // an AC size decides twice in its own context
      q.Code(*st, 1);
      m = 2;
      rest >>= 1;
    }
    if (dc || m == 2) st = sizes;
    for (; rest != 0; rest >>= 1, ++st) {
      q.Code(*st, 1);
      m <<= 1;
    }
  }
  q.Code(*st, 0);
  st += 14;
  for (m >>= 1; m != 0; m >>= 1) q.Code(*st, (m & v) != 0 ? 1 : 0);
}

// The DC difference of component `ci` to `value`.
void Dc(QmCoder& q, Contexts& t, int ci, int value) {
  std::uint8_t* st = t.dc + t.dcContext[ci];
  int v = value - t.lastDc[ci];
  if (v == 0) {
    q.Code(*st, 0);
    t.dcContext[ci] = 0;
    return;
  }
  t.lastDc[ci] = value;
  q.Code(*st, 1);
  const bool negative = v < 0;
  q.Code(st[1], negative ? 1 : 0);
  st += negative ? 3 : 2;
  t.dcContext[ci] = negative ? 8 : 4;
  if (negative) v = -v;
  const int size = v - 1;
  Magnitude(q, st, t.dc + 20, v, true);
  if (size > 1) t.dcContext[ci] += 8;  // a large difference
}

// Coefficients 1-`se`, each `value` (first or sequential scan, no point
// transform).
void AcFirst(QmCoder& q, Contexts& t, int value, int se = 63) {
  for (int k = 1; k <= se; ++k) {
    std::uint8_t* st = t.ac + 3 * (k - 1);
    q.Code(st[0], 0);  // not the end of the band
    q.Code(st[1], 1);  // nonzero
    q.Code(t.fixed, 0);
    Magnitude(q, st + 2, t.ac + (k <= 5 ? 189 : 217), value, false);
  }
}

// Coefficients 1-63 of a block that was all zero, each turned to 1 by a
// refinement (Ah 1, Al 0).
void AcTurning(QmCoder& q, Contexts& t) {
  for (int k = 1; k <= 63; ++k) {
    std::uint8_t* st = t.ac + 3 * (k - 1);
    q.Code(st[0], 0);
    q.Code(st[1], 1);
    q.Code(t.fixed, 0);
  }
}

}  // namespace

std::string TrainedCodedData(TrainedScan scan, int value, int se) {
  QmCoder q;
  Contexts t;
  for (int block = 0; block < 8; ++block) {
    switch (scan) {
      case TrainedScan::kSequentialFour:
        for (int ci = 0; ci < 4; ++ci) {
          Dc(q, t, ci, block % 2 == 0 ? -value / 2 : value / 2);
          AcFirst(q, t, value);
        }
        break;
      case TrainedScan::kDcFirstFour:
        for (int ci = 0; ci < 4; ++ci) Dc(q, t, ci, block % 2 == 0 ? -value / 2 : value / 2);
        break;
      case TrainedScan::kAcFirst:
        AcFirst(q, t, value, se);
        break;
      case TrainedScan::kAcTurning:
        AcTurning(q, t);
        break;
    }
  }
  return q.Ended();
}

}  // namespace assets
