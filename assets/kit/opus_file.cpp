// Ogg Opus written with libopus's own encoder, for tests of the sounds a
// user brings: the kit's programs write Vorbis and WAV.
#include <ogg/ogg.h>
#include <opus/opus_multistream.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "kit/sound.h"

namespace assets {

namespace {

void Le(std::string& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(v >> (8 * i) & 255));
}

struct EncoderDeleter {
  void operator()(OpusMSEncoder* e) const { opus_multistream_encoder_destroy(e); }
};

}  // namespace

void WriteOpus(const std::filesystem::path& path, const Sound& s, int bitrate) {
  if (s.channels < 1 || s.channels > 8 || s.samples.size() % static_cast<size_t>(s.channels) != 0)
    throw std::invalid_argument("Opus needs 1 to 8 whole channels");
  // Family 0 is one stream of one or two channels; family 1 the surround
  // layouts of up to 8.
  const int family = s.channels > 2 ? 1 : 0;
  int streams = 0, coupled = 0, error = 0;
  unsigned char mapping[8] = {};
  std::unique_ptr<OpusMSEncoder, EncoderDeleter> encoder(opus_multistream_surround_encoder_create(
      s.rate, s.channels, family, &streams, &coupled, mapping, OPUS_APPLICATION_AUDIO, &error));
  if (!encoder || error != OPUS_OK) throw std::invalid_argument("Opus cannot encode this format");
  opus_multistream_encoder_ctl(encoder.get(), OPUS_SET_BITRATE(bitrate));
  opus_int32 lookahead = 0;
  opus_multistream_encoder_ctl(encoder.get(), OPUS_GET_LOOKAHEAD(&lookahead));
  const int scale = 48000 / s.rate;  // granule positions count 48 kHz samples
  const int preSkip = lookahead * scale;

  std::string head = "OpusHead";
  head.push_back(1);  // version
  head.push_back(static_cast<char>(s.channels));
  Le(head, static_cast<uint32_t>(preSkip), 2);
  Le(head, static_cast<uint32_t>(s.rate), 4);
  Le(head, 0, 2);  // gain
  head.push_back(static_cast<char>(family));
  if (family != 0) {
    head.push_back(static_cast<char>(streams));
    head.push_back(static_cast<char>(coupled));
    head.append(reinterpret_cast<const char*>(mapping), static_cast<size_t>(s.channels));
  }
  std::string tags = "OpusTags";
  Le(tags, 8, 4);
  tags += "assetkit";
  Le(tags, 0, 4);

  std::FILE* raw = std::fopen(path.c_str(), "wb");
  if (!raw) throw std::runtime_error("cannot write " + path.string());
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(raw, std::fclose);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 0x5eed);
  bool written = true;
  auto put = [&](bool flush) {
    ogg_page page;
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
      written = written && std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), f.get()) ==
                               static_cast<size_t>(page.header_len);
      written = written && std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), f.get()) ==
                               static_cast<size_t>(page.body_len);
    }
  };
  long number = 0;
  auto packetIn = [&](const unsigned char* bytes, long size, int64_t granule, bool last) {
    ogg_packet p{};
    p.packet = const_cast<unsigned char*>(bytes);
    p.bytes = size;
    p.b_o_s = number == 0;
    p.e_o_s = last;
    p.granulepos = granule;
    p.packetno = number++;
    ogg_stream_packetin(&stream, &p);
  };
  packetIn(reinterpret_cast<const unsigned char*>(head.data()), static_cast<long>(head.size()), 0, false);
  put(true);
  packetIn(reinterpret_cast<const unsigned char*>(tags.data()), static_cast<long>(tags.size()), 0, false);
  put(true);

  // 20 ms frames; the last padded with silence, the encoder's delay flushed
  // after the sound.
  const size_t frame = static_cast<size_t>(s.rate / 50);
  const size_t frames = s.Frames();
  const size_t total = frames + static_cast<size_t>(lookahead);
  std::vector<float> pcm(frame * static_cast<size_t>(s.channels));
  std::vector<unsigned char> packet(4000 * 8);
  for (size_t at = 0; at < total; at += frame) {
    std::fill(pcm.begin(), pcm.end(), 0.0f);
    for (size_t i = 0; i < frame && at + i < frames; ++i)
      for (int c = 0; c < s.channels; ++c)
        pcm[i * static_cast<size_t>(s.channels) + static_cast<size_t>(c)] =
            s.samples[(at + i) * static_cast<size_t>(s.channels) + static_cast<size_t>(c)];
    const int n = opus_multistream_encode_float(encoder.get(), pcm.data(), static_cast<int>(frame), packet.data(),
                                                static_cast<opus_int32>(packet.size()));
    if (n < 0) throw std::runtime_error("Opus cannot encode this sound");
    const bool last = at + frame >= total;
    // The last packet's granule position ends the sound where it ends.
    const int64_t end = last ? static_cast<int64_t>(frames) : static_cast<int64_t>(at + frame);
    packetIn(packet.data(), n, end * scale + preSkip, last);
    put(false);
  }
  put(true);
  ogg_stream_clear(&stream);
  if (!written) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace assets
