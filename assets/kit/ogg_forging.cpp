// Forged Ogg files beside those of sound_files.cpp: streams re-paged, and
// Opus streams whose packets are made by hand.
#include <ogg/ogg.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "kit/ogg_packets.h"
#include "kit/sound.h"

namespace assets {

namespace {

// Little-endian, low byte first; only the low `bytes` bytes of v are written.
void Le(std::string& out, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(v >> (8 * i) & 255));
}

// One packet as libogg returned it, with its granule position and its beginning and end-of-stream
// flags.
struct Packet {
  std::string bytes;
  int64_t granule = -1;
  bool first = false, last = false;
};

// A page by hand: `lacing` sizes, `body`, its checksum set.
std::string Page(uint32_t serial, uint32_t sequence, int flags, int64_t granule, const std::string& lacing,
                 const std::string& body) {
  // The fixed header of 4 + 1 + 1 + 8 + 4 + 4 + 4 + 1 = 27 bytes, ending with the segment count.
  std::string out = "OggS";
  out.push_back(0);  // version
  out.push_back(static_cast<char>(flags));
  Le(out, static_cast<uint64_t>(granule), 8);
  Le(out, serial, 4);
  Le(out, sequence, 4);
  Le(out, 0, 4);  // the checksum, set below
  // The segment count is a single byte, so `lacing` can hold at most 255 sizes.
  out.push_back(static_cast<char>(lacing.size()));
  out += lacing;
  const size_t header = out.size();
  out += body;
  // The ogg_page points into `out` itself, so the checksum libogg computes over header and body
  // lands in the field zeroed above.
  ogg_page page{reinterpret_cast<unsigned char*>(out.data()), static_cast<long>(header),
                reinterpret_cast<unsigned char*>(out.data() + header), static_cast<long>(body.size())};
  ogg_page_checksum_set(&page);
  return out;
}

}  // namespace

ForgedSetup InterleavedResidueBooks(int books) {
  ForgedSetup setup;
  // 16^4 is 65,536, the 1u << 16 that each of the `books` identical books is given first.
  setup.books.assign(static_cast<size_t>(books), ForgedBook{1u << 16, 4, 1});
  setup.residueType = 2;
  setup.partitions = 16;  // 16^4 combinations: every entry of book 0
  setup.channels = 8;
  return setup;
}

std::string OggOneSegmentPages(const std::string& stream) {
  ogg_sync_state sync;
  ogg_sync_init(&sync);
  char* to = ogg_sync_buffer(&sync, static_cast<long>(stream.size()));
  std::memcpy(to, stream.data(), stream.size());
  ogg_sync_wrote(&sync, static_cast<long>(stream.size()));
  ogg_stream_state in;
  bool started = false;
  uint32_t serial = 0;
  std::vector<Packet> packets;
  ogg_page page;
  while (ogg_sync_pageout(&sync, &page) == 1) {
    if (!started) {
      // Only the first page's serial is kept, and it is used for every output page.
      serial = static_cast<uint32_t>(ogg_page_serialno(&page));
      ogg_stream_init(&in, static_cast<int>(serial));
      started = true;
    }
    ogg_stream_pagein(&in, &page);
    for (ogg_packet p; ogg_stream_packetout(&in, &p) == 1;)
      packets.push_back({std::string(reinterpret_cast<const char*>(p.packet), static_cast<size_t>(p.bytes)), p.granulepos,
                         p.b_o_s != 0, p.e_o_s != 0});
  }
  if (started) ogg_stream_clear(&in);
  ogg_sync_clear(&sync);
  if (packets.empty()) throw std::invalid_argument("no Ogg packets to re-page");

  std::string out;
  uint32_t sequence = 0;
  for (const Packet& p : packets) {
    // One segment of at most 255 bytes per page: a 600-byte packet gives pages of 255, 255 and 90
    // bytes, and a 510-byte packet ends with a page of 0 bytes, since a 255-byte segment means the
    // packet goes on.
    for (size_t at = 0;; at += 255) {
      const size_t n = std::min<size_t>(255, p.bytes.size() - at);
      const bool ends = n < 255;
      // Flag 1 marks a page continuing a packet, 2 the stream's first page and 4 its last.
      int flags = at > 0 ? 1 : 0;
      if (p.first && at == 0) flags |= 2;
      if (p.last && ends) flags |= 4;
      // Only the page where a packet ends carries its granule position; the others get -1.
      out += Page(serial, sequence++, flags, ends ? p.granule : -1, std::string(1, static_cast<char>(n)),
                  p.bytes.substr(at, n));
      if (ends) break;
    }
  }
  return out;
}

std::string ForgedOpusPacket(int config, int frames, int frameBytes, int streams, char fill) {
  // Sizes up to 251 fit the one-byte size form that the self-delimited streams below use.
  if (config < 0 || config > 31 || frames < 1 || frames > 48 || frameBytes < 0 || frameBytes > 251 || streams < 1)
    throw std::invalid_argument("an Opus packet of 1 to 48 frames of at most 251 bytes");
  // Code 3: a frame count, every frame the same size; all streams but the
  // last self-delimited, each frame's size stated once.
  const std::string frameData(static_cast<size_t>(frames * frameBytes), fill);
  std::string out;
  for (int s = 0; s < streams; ++s) {
    // The configuration goes in the top five bits, code 3 in the bottom two, and the stereo bit is
    // left clear.
    out.push_back(static_cast<char>(config << 3 | 3));
    // With at most 48 frames, the VBR and padding bits of this byte stay clear, so every frame has
    // one size.
    out.push_back(static_cast<char>(frames));
    if (s + 1 < streams) out.push_back(static_cast<char>(frameBytes));
    out += frameData;
  }
  // For config 1, 2 frames of 3 bytes and 2 streams, the result is 0x0B 2 3 plus 6 bytes, then
  // 0x0B 2 plus 6 bytes, 13 in all.
  return out;
}

std::string ForgedOpusStream(const ForgedOpusHead& h, const std::string& packet, long packets, uint32_t serial) {
  constexpr int kPreSkip = 312;
  std::string mapping;
  // Each channel maps to a decoded channel index and wraps at streams + coupled, since each
  // coupled stream decodes to two channels.
  for (int c = 0; c < h.channels; ++c) mapping.push_back(static_cast<char>(c % (h.streams + h.coupled)));
  const bool family0 = h.streams == 1 && h.channels <= 2;
  const std::string head =
      OpusHeadPacket(h.channels, kPreSkip, h.inputRate,
                     family0 ? nullptr : reinterpret_cast<const unsigned char*>(mapping.data()), h.streams, h.coupled);
  ogg_stream_state stream;
  ogg_stream_init(&stream, static_cast<int>(serial));
  std::string out;
  // Each header is flushed onto its own page before the next packet goes in.
  PacketIn(stream, head, 0, 0, false);
  TakePages(stream, out, true);
  // With no audio packets, the tags packet ends the stream.
  PacketIn(stream, OpusTagsPacket(), 1, 0, packets == 0);
  TakePages(stream, out, true);
  // Granule positions as the packets' own lengths say, so that a decoder
  // plays them all.
  static constexpr int kSilk[] = {480, 960, 1920, 2880}, kHybrid[] = {480, 960}, kCelt[] = {120, 240, 480, 960};
  const int config = packet.empty() ? 0 : static_cast<unsigned char>(packet[0]) >> 3;
  // Frame lengths in 48 kHz samples: configs below 12, 12 to 15, and 16 up each have a table,
  // indexed by the low bits.
  const int frame = config < 12 ? kSilk[config % 4] : config < 16 ? kHybrid[config % 2] : kCelt[config % 4];
  const int code = packet.empty() ? 0 : packet[0] & 3;
  // Code 0 holds one frame, codes 1 and 2 hold two, and code 3 takes the count from the low six
  // bits of the second byte.
  const int frames = code == 0 ? 1 : code < 3 ? 2 : packet.size() < 2 ? 1 : static_cast<unsigned char>(packet[1]) & 0x3F;
  for (long n = 1; n <= packets; ++n) {
    // Audio packets are numbered from 2; with config 19 (960 samples) and 2 frames each, packet 3
    // ends at 312 + 3 × 1920 = 6072.
    PacketIn(stream, packet, 1 + n, kPreSkip + static_cast<int64_t>(n) * frame * frames, n == packets);
    TakePages(stream, out, false);
  }
  // The final flush writes out the last page, even if it is only partly filled.
  TakePages(stream, out, true);
  ogg_stream_clear(&stream);
  return out;
}

}  // namespace assets
