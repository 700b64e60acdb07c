// The kit's own pieces of Ogg streams: packets put into a stream, and the
// headers of an Opus stream.
#pragma once

#include <ogg/ogg.h>

#include <cstdint>
#include <string>

namespace assets {

// `bytes` as packet `number` of `stream`: the first opens it, `last` ends it.
void PacketIn(ogg_stream_state& stream, const std::string& bytes, long number, int64_t granule, bool last);
// The stream's full pages (every page, with `flush`) appended to `out`.
void TakePages(ogg_stream_state& stream, std::string& out, bool flush);

// An Opus identification header: mapping family 0 (one stream of one or two
// channels) when `mapping` is null, else family 1 with `streams` streams,
// `coupled` of them coupled, and a stream for each channel in `mapping`.
std::string OpusHeadPacket(int channels, int preSkip, uint32_t rate, const unsigned char* mapping = nullptr,
                           int streams = 1, int coupled = 0);
// An Opus comment header of no comments.
std::string OpusTagsPacket();

}  // namespace assets
