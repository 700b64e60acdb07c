/*
 * Ogg Opus pieces built with libogg: PacketIn wraps a string as an ogg_packet and submits it,
 * TakePages appends whatever pages the stream yields, and the two header builders lay out
 * identification and comment bytes. Callers alternate PacketIn and TakePages, numbering packets
 * from 0.
 */
#include "kit/ogg_packets.h"

namespace assets {

namespace {

void Le(std::string& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(v >> (8 * i) & 255));
}

}  // namespace

void PacketIn(ogg_stream_state& stream, const std::string& bytes, long number, int64_t granule, bool last) {
  ogg_packet packet{};
  packet.packet = reinterpret_cast<unsigned char*>(const_cast<char*>(bytes.data()));
  packet.bytes = static_cast<long>(bytes.size());
  // Only packet 0 gets the beginning-of-stream flag.
  packet.b_o_s = number == 0;
  packet.e_o_s = last;
  packet.granulepos = granule;
  packet.packetno = number;
  ogg_stream_packetin(&stream, &packet);
}

void TakePages(ogg_stream_state& stream, std::string& out, bool flush) {
  ogg_page page;
  // Flush emits even a partly filled page, which lets each header end its own page; pageout waits
  // for pages libogg deems complete.
  while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
    out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
  }
}

std::string OpusHeadPacket(int channels, int preSkip, uint32_t rate, const unsigned char* mapping, int streams,
                           int coupled) {
  std::string head = "OpusHead";
  head.push_back(1);  // version
  head.push_back(static_cast<char>(channels));
  // Multi-byte fields are little-endian: a pre-skip of 312 is written as 0x38 0x01.
  Le(head, static_cast<uint32_t>(preSkip), 2);
  Le(head, rate, 4);
  Le(head, 0, 2);  // gain
  head.push_back(mapping ? 1 : 0);
  if (mapping) {
    head.push_back(static_cast<char>(streams));
    head.push_back(static_cast<char>(coupled));
    head.append(reinterpret_cast<const char*>(mapping), static_cast<size_t>(channels));
  }
  return head;
}

std::string OpusTagsPacket() {
  const std::string vendor = "assetkit";
  std::string tags = "OpusTags";
  // The vendor length as four little-endian bytes, then the vendor string, then a comment count of
  // zero.
  Le(tags, static_cast<uint32_t>(vendor.size()), 4);
  tags += vendor;
  Le(tags, 0, 4);  // no comments
  return tags;
}

}  // namespace assets
